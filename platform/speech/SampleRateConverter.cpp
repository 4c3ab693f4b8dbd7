/*
 * Wraps a libsamplerate state for streaming conversion at a fixed ratio. process grows the output
 * vector before each src_process pass and trims it to the frames generated. It loops until all
 * input is used. With endOfInput set, it keeps going until the filter has nothing left.
 */
#include "platform/speech/SampleRateConverter.h"

#include <samplerate.h>

namespace qel::speech {

void SampleRateConverter::Deleter::operator()(SRC_STATE_tag *state) const
{
    // Runs when the unique_ptr lets go of the state.
    src_delete(state);
}

// The ratio is output rate over input rate: 22050 to 44100 gives 2.0.
SampleRateConverter::SampleRateConverter(int fromRate, int toRate, int channels, Quality quality)
    : m_ratio(double(toRate) / double(fromRate))
    , m_channels(channels)
{
    const int type = quality == Quality::Best ? SRC_SINC_BEST_QUALITY
        : quality == Quality::Medium          ? SRC_SINC_MEDIUM_QUALITY
                                              : SRC_SINC_FASTEST;
    int error = 0;
    // The error code is not kept; a failed src_new leaves m_state null, which isValid and process
    // both report.
    m_state.reset(src_new(type, channels, &error));
}

SampleRateConverter::~SampleRateConverter() = default;

Status SampleRateConverter::process(const float *in, long frames, bool endOfInput, std::vector<float> &out)
{
    if (!m_state)
        return VbError {5, QStringLiteral("The sample rate converter could not be created")};
    // Room for the whole block at once, plus the filter's delay line on the last call.
    constexpr long TailFrames = 4096;
    long done = 0;
    while (true) {
        // Example: 1000 frames left at ratio 2.0 reserve 6000 output frames.
        const long room = long((frames - done) * m_ratio) + TailFrames;
        const auto start = out.size();
        out.resize(start + std::size_t(room) * std::size_t(m_channels));
        SRC_DATA data {};
        data.data_in = in + done * m_channels;
        data.input_frames = frames - done;
        data.data_out = out.data() + start;
        data.output_frames = room;
        data.end_of_input = endOfInput ? 1 : 0;
        data.src_ratio = m_ratio;
        const int error = src_process(m_state.get(), &data);
        // Trims back to the frames actually made before the error check, so out never keeps
        // unwritten space.
        out.resize(start + std::size_t(data.output_frames_gen) * std::size_t(m_channels));
        if (error != 0)
            return VbError {5, QString::fromUtf8(src_strerror(error))};
        done += data.input_frames_used;
        // Input is used up; at the end, keep draining until the filter gives nothing more.
        if (done >= frames && (!endOfInput || data.output_frames_gen == 0))
            return std::nullopt;
    }
}

void SampleRateConverter::reset()
{
    // Clears the filter's history so the next block starts a fresh stream.
    if (m_state)
        src_reset(m_state.get());
}

} // namespace qel::speech
