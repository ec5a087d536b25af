/*
 * Encodes interleaved float PCM into an Ogg Vorbis byte buffer with libvorbis and libogg. The
 * three header packets are flushed onto pages first. The samples are then fed in fixed-size
 * chunks, and each chunk is followed by a drain that turns finished blocks into packets and whole
 * pages. A zero-length write marks the end of the stream, and a last flush emits the remaining
 * partial page. All codec state lives inside encodeOggVorbis and is cleared before it returns.
 */
#include "ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

constexpr int STREAM_SERIAL = 0x52474C44;
constexpr long CHUNK_FRAMES = 1024;

void appendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeOggVorbis(const PcmSound& sound, float quality, const std::vector<std::string>& comments) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, sound.channels, sound.sampleRate, quality);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& text : comments) vorbis_comment_add(&comment, text.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, STREAM_SERIAL);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(page, out);

    // Pushes every block the analysis has ready through the bitrate manager. Only full pages are
    // appended here; a partial page waits for more packets or for the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage(page, out);
            }
        }
    };
    const long frames = static_cast<long>(sound.frames());
    // The input is fed in chunks of 1024 frames; for example, 2500 frames go in as 1024, 1024 and
    // 452.
    for (long start = 0; start < frames; start += CHUNK_FRAMES) {
        long count = std::min(CHUNK_FRAMES, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; i++) {
            for (int c = 0; c < sound.channels; c++) {
                // Splits the interleaved frame into libvorbis's separate per-channel buffers.
                buffer[c][i] = sound.samples[static_cast<size_t>((start + i) * sound.channels + c)];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Writing zero frames tells libvorbis the input has ended. The drain that follows emits the
    // last packets, and the flush then writes the final page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) appendPage(page, out);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
