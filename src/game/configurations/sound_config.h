/*
 * Ties compile-time sound numbers to file names through two tables, one for effects and one for
 * music. A number is looked up by position, one less than the id, so the constants and the order
 * of the table must change together. The two series both start at 1, so a number means nothing
 * until it is known whether an effect or a track is wanted.
 */
#pragma once

#include <array>
#include <string_view>

// The sound catalogue: every effect and music track has a number, and senders
// of sound requests name sounds only by these numbers.
namespace game::sound_config {

// It has no slash at the end because the file names begin with one: joined to the first effect it
// gives assets/sounds/Menu_button.mp3.
inline constexpr std::string_view folder = "assets/sounds";

// Effect ids.
inline constexpr int Menu_button = 1;
inline constexpr int Ready_go_jingle = 2;
inline constexpr int Loose_jingle = 3;
inline constexpr int Life_up = 4;
inline constexpr int Life_lost = 5;
inline constexpr int Power_up = 6;
inline constexpr int Mega_blast = 7;
inline constexpr int Slow_motion_in = 8;
inline constexpr int Slow_motion_out = 9;
// The ordinary explosions take 10 to 17 in the order of enemy types 1 to 8, and the fire-blast
// ones follow in the same order, 8 higher: type 5 has 14 and 22.
inline constexpr int Explosion_a_A1 = 10;
inline constexpr int Explosion_a_A2 = 11;
inline constexpr int Explosion_a_B1 = 12;
inline constexpr int Explosion_a_B2 = 13;
inline constexpr int Explosion_a_C1 = 14;
inline constexpr int Explosion_a_C2 = 15;
// This id, 24 and 34 all lead to the same file, /Allied_shooted.mp3.
inline constexpr int Explosion_a_P1 = 16;
inline constexpr int Explosion_a_A3 = 17;
inline constexpr int Explosion_b_A1 = 18;
inline constexpr int Explosion_b_A2 = 19;
inline constexpr int Explosion_b_B1 = 20;
inline constexpr int Explosion_b_B2 = 21;
inline constexpr int Explosion_b_C1 = 22;
inline constexpr int Explosion_b_C2 = 23;
inline constexpr int Explosion_b_P1 = 24;
inline constexpr int Explosion_b_A3 = 25;
inline constexpr int Standard_fire1 = 26;
inline constexpr int Standard_fire2 = 27;
inline constexpr int Standard_fire3 = 28;
inline constexpr int Fire_blast_on = 29;
inline constexpr int Fire_blast_off = 30;
inline constexpr int Fire_blast1 = 31;
inline constexpr int Fire_blast2 = 32;
inline constexpr int Fire_blast3 = 33;
inline constexpr int Allied_shooted = 34;
inline constexpr int Allied_out = 35;
inline constexpr int Level_up = 36;
inline constexpr int Score_increment = 37;
inline constexpr int Propeller = 38;
inline constexpr int Boss_laught = 39;
inline constexpr int Minions_laught1 = 40;
inline constexpr int Minions_laught2 = 41;
inline constexpr int Minions_laught3 = 42;
inline constexpr int Trapdoor_on = 43;
inline constexpr int Trapdoor_off = 44;
inline constexpr int Cursed_shot1 = 45;
inline constexpr int Cursed_shot2 = 46;
inline constexpr int Cursed_shot3 = 47;
inline constexpr int Cursed_explosion = 48;
// The file is spelled /Punishement.mp3, so find it by its position and not by this name.
inline constexpr int Punishment = 49;
inline constexpr int Boss_impact = 50;
inline constexpr int Boss_final_impact = 51;
inline constexpr int Three_two_one = 52;
inline constexpr int Boss_wind = 53;
inline constexpr int Diamond_pick = 54;

// Must equal the highest effect id, as it sizes the table below. Too many files for it fail to
// compile, but too few leave empty names at the end without an error. A new effect takes id 55,
// raises this to 55 and adds its file last; inserting one earlier would shift every later sound.
inline constexpr int effectCount = 54;

// The effects' files in id order (id n is eventFiles[n - 1]); several ids share one.
inline constexpr std::array<std::string_view, effectCount> eventFiles = {
    "/Menu_button.mp3",     "/Ready_go_jingle.mp3", "/Loose_jingle.mp3",
    "/Life_up.mp3",         "/Life_lost.mp3",       "/Power_up.mp3",
    "/Mega_blast.mp3",      "/Slow_motion_in.mp3",  "/Slow_motion_out.mp3",
    "/Explosion_a1.mp3",    "/Explosion_a1.mp3",    "/Explosion_a2.mp3",
    "/Explosion_a2.mp3",    "/Explosion_a3.mp3",    "/Explosion_a3.mp3",
    "/Allied_shooted.mp3",  "/Explosion_a1.mp3",    "/Explosion_b1.mp3",
    "/Explosion_b1.mp3",    "/Explosion_b2.mp3",    "/Explosion_b2.mp3",
    "/Explosion_b3.mp3",    "/Explosion_b3.mp3",    "/Allied_shooted.mp3",
    "/Explosion_b1.mp3",    "/Standard_fire1.mp3",  "/Standard_fire2.mp3",
    "/Standard_fire3.mp3",  "/Fire_blast_on.mp3",   "/Fire_blast_off.mp3",
    "/Fire_blast1.mp3",     "/Fire_blast2.mp3",     "/Fire_blast3.mp3",
    "/Allied_shooted.mp3",  "/Allied_out.mp3",      "/Level_up.mp3",
    "/Score_increment.mp3", "/Propeller.mp3",       "/Boss_laught.mp3",
    "/Minions_laught1.mp3", "/Minions_laught2.mp3", "/Minions_laught3.mp3",
    "/Trapdoor_on.mp3",     "/Trapdoor_off.mp3",    "/Cursed_shot (1).mp3",
    "/Cursed_shot (2).mp3", "/Cursed_shot (3).mp3", "/Cursed_explosion.mp3",
    "/Punishement.mp3",     "/Boss_impact.mp3",     "/Boss_final_impact.mp3",
    "/Three_two_one.mp3",   "/Boss_wind.mp3",       "/Diamond_pick.mp3",
};

// Music ids.
inline constexpr int Main_menu = 1;
// As an effect, 2 is the ready-go jingle, so music ids must not be looked up in the effects'
// table.
inline constexpr int Game_music = 2;
inline constexpr int Boss_music = 3;

// Sizes the music table under the same rule as the effects' count.
inline constexpr int musicCount = 3;

// The music files in id order.
inline constexpr std::array<std::string_view, musicCount> musicFiles = {
    "/Main_menu.mp3", "/Game_music.mp3", "/Boss_music.mp3"};

}  // namespace game::sound_config
