// The three music tracks, rendered on request.
#include "Music.h"

#include "MusicKit.h"

namespace sfxgen::music {

std::vector<Track> tracks() {
    return {
        {"Main_menu.mp3", render(menuSong())},
        {"Game_music.mp3", render(gameSong())},
        {"Boss_music.mp3", render(bossSong())},
    };
}

}  // namespace sfxgen::music
