/*
 * Encodes float samples to an MP3 in memory, measures the peak of the decoded result, and writes
 * bytes to disk. Encoding depends on its order: parameters, initialisation, encode, flush, then
 * the Info frame, and only then closing the encoder. Each failure after the encoder exists closes
 * it and returns an empty vector. decodedPeak works on the finished bytes, so its figure includes
 * what the lossy coding did to the peaks.
 */
#include "Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Synth.h"

namespace sfxgen {

std::vector<unsigned char> encodeMp3(const std::vector<float>& pcm, const Mp3Settings& settings) {
    lame_t lame = lame_init();
    if (!lame) {
        std::fprintf(stderr, "sfxgen: lame_init failed\n");
        return {};
    }
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, settings.channels);
    lame_set_mode(lame, settings.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, settings.kbps);
    lame_set_quality(lame, 2);
    // The Info frame carries the encoder delay and padding, so gapless
    // decoders (mpg123, used by SDL_mixer) start on the first real sample.
    lame_set_bWriteVbrTag(lame, 1);
    // The Info frame is copied to the very start of the output below, so no ID3 tag may come
    // before it.
    lame_set_write_id3tag_automatic(lame, 0);
    lame_set_findReplayGain(lame, 0);
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "sfxgen: lame_init_params failed\n");
        lame_close(lame);
        return {};
    }

    // Samples per channel. The channel count must be 1 or 2: it divides here, and anything but 1
    // takes the interleaved path.
    const int frames = static_cast<int>(pcm.size() / settings.channels);
    // LAME's worst case for an encode call is 1.25 * frames + 7200 bytes; the other 16384 leave
    // room for the flush. One second gets 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> out(static_cast<std::size_t>(1.25 * frames + 7200 + 16384));
    std::vector<float> clipped(pcm.size());
    std::transform(pcm.begin(), pcm.end(), clipped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });

    int n = 0;
    if (settings.channels == 1) {
        // This call wants a left and a right pointer; for mono both name the same samples.
        n = lame_encode_buffer_ieee_float(lame, clipped.data(), clipped.data(), frames, out.data(),
                                          static_cast<int>(out.size()));
    } else {
        n = lame_encode_buffer_interleaved_ieee_float(lame, clipped.data(), frames, out.data(),
                                                      static_cast<int>(out.size()));
    }
    if (n < 0) {
        std::fprintf(stderr, "sfxgen: encoding failed (%d)\n", n);
        lame_close(lame);
        return {};
    }
    std::size_t used = static_cast<std::size_t>(n);
    // Writes out the frames LAME still buffers, right after the bytes already used; without it the
    // end of the sound would be missing.
    const int tail =
        lame_encode_flush(lame, out.data() + used, static_cast<int>(out.size() - used));
    if (tail < 0) {
        std::fprintf(stderr, "sfxgen: flushing failed (%d)\n", tail);
        lame_close(lame);
        return {};
    }
    used += static_cast<std::size_t>(tail);
    out.resize(used);

    // LAME left the first frame blank for the Info tag; fill it in now.
    unsigned char tag[2880];
    // The tag's totals are complete only after the flush, and reading them needs the encoder still
    // open.
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    return out;
}

double decodedPeak(const std::vector<unsigned char>& mp3) {
    hip_t hip = hip_decode_init();
    if (!hip) return 0.0;
    std::vector<unsigned char> input(mp3);
    // The vectors start zeroed, so a right channel the decoder does not fill adds nothing to the
    // peak.
    std::vector<short> left(1152 * 4), right(1152 * 4);
    int peak = 0;
    // Feed the file in small pieces; once it is all in, drain what the
    // decoder still holds. Empty answers are normal while a frame fills up.
    std::size_t at = 0;
    for (int guard = 0; guard < 10000000; ++guard) {
        const std::size_t chunk = std::min<std::size_t>(512, input.size() - at);
        const int n = hip_decode1(hip, input.data() + at, chunk, left.data(), right.data());
        at += chunk;
        if (n < 0 || (chunk == 0 && n == 0)) break;
        // Widening to int before abs lets -32768 count as 32768, which comes out as exactly 1.0.
        for (int i = 0; i < n; ++i)
            peak = std::max({peak, std::abs(int(left[i])), std::abs(int(right[i]))});
    }
    hip_decode_exit(hip);
    return peak / 32768.0;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One test after the write also catches a failed open, since the stream stays in its failed
    // state. An empty vector leaves an empty file and returns true.
    if (!file) {
        std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace sfxgen
