/*
 * Mixes playing voices and pulled streams into one interleaved stereo float output, and keeps the
 * latest output for level and spectrum queries. Play and AddStream hand out ids through which the
 * other methods act on a voice or stream. Mix fills a caller's buffer, while Advance mixes into a
 * scratch buffer so that playback moves on without a device; both go through MixLocked. One mutex
 * guards the shared state, and MixLocked and Find expect the caller to hold it already.
 */
#include "engine/audio/AudioMixer.h"

#include "base/Statics.h"

extern "C" {
#include <libavutil/tx.h>
}

#include <cmath>

namespace korvel {
namespace {

// x runs from 0 at the first sample to 1 at the last, so n must be at least 2; GetSpectrumData
// passes 128 or more. At x = 0.25, for instance, Triangle gives 1 - |0.5 - 1| = 0.5.
float WindowWeight(FFTWindow window, std::size_t i, std::size_t n) {
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    const double tau = 2 * 3.14159265358979323846;
    switch (window) {
    case FFTWindow::Rectangular:
        return 1;
    case FFTWindow::Triangle:
        return static_cast<float>(1 - std::abs(2 * x - 1));
    case FFTWindow::Hamming:
        return static_cast<float>(0.54 - 0.46 * std::cos(tau * x));
    case FFTWindow::Hanning:
        return static_cast<float>(0.5 - 0.5 * std::cos(tau * x));
    case FFTWindow::Blackman:
        return static_cast<float>(0.42 - 0.5 * std::cos(tau * x) + 0.08 * std::cos(2 * tau * x));
    case FFTWindow::BlackmanHarris:
        return static_cast<float>(0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2 * tau * x) -
                                  0.01168 * std::cos(3 * tau * x));
    }
    return 1;
}

} // namespace

AudioMixer& AudioMixer::Current() {
    return Static<AudioMixer>();
}

// The pointer is valid only while the lock is held, since Play and Stop can move the elements of
// the list.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& each : voices) {
        if (each.id == voice) {
            return &each;
        }
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

// Null or empty samples get no voice, which also spares the mixing loop from a length of 0. The
// voice shares ownership of the samples, so they outlive the clip if need be.
VoiceId AudioMixer::Play(std::shared_ptr<const AudioSamples> samples, double startFrame,
                         VoiceSettings settings) {
    if (!samples || samples->Frames() == 0) {
        return VoiceId::None;
    }
    std::lock_guard lock(mutex);
    Voice voice;
    // Voices and streams draw their ids from the same counter.
    voice.id = VoiceId{++lastId};
    voice.position = std::clamp(startFrame, 0.0, static_cast<double>(samples->Frames()));
    voice.samples = std::move(samples);
    voice.settings = settings;
    // A voice started at the very end has already ended unless it loops; a looping one wraps to
    // the beginning in its first mix. Ended voices stay in the list until Stop, so that HasEnded
    // and Position can still answer for them.
    voice.ended = voice.position >= static_cast<double>(voice.samples->Frames()) && !settings.loop;
    voices.push_back(std::move(voice));
    return voices.back().id;
}

// Takes effect from the next mixed block. The ended flag is left alone: turning loop on does not
// revive a voice that has ended, whereas Seek works the flag out again.
void AudioMixer::Update(VoiceId voice, VoiceSettings settings) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice)) {
        found->settings = settings;
    }
}

// Mixing holds the same lock, so once this returns the voice adds nothing more to the output. An
// unknown id changes nothing.
void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex);
    voices.erase(
        std::remove_if(voices.begin(), voices.end(), [&](const Voice& each) { return each.id == voice; }),
        voices.end());
}

// Counted in frames of the sound at its own rate, not in output frames. An unknown voice gives 0,
// the same as one at its start; Exists tells them apart.
double AudioMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found ? found->position : 0;
}

void AudioMixer::Seek(VoiceId voice, double frame) {
    std::lock_guard lock(mutex);
    if (Voice* found = Find(voice)) {
        const double end = static_cast<double>(found->samples->Frames());
        found->position = std::clamp(frame, 0.0, end);
        found->ended = found->position >= end && !found->settings.loop;
    }
}

bool AudioMixer::Exists(VoiceId voice) const {
    std::lock_guard lock(mutex);
    return Find(voice) != nullptr;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found && !found->ended && !found->settings.paused;
}

// False for a voice that was stopped, because it is no longer in the list.
bool AudioMixer::HasEnded(VoiceId voice) const {
    std::lock_guard lock(mutex);
    const Voice* found = Find(voice);
    return found && found->ended;
}

StreamId AudioMixer::AddStream(std::shared_ptr<AudioStream> stream, float volume) {
    if (!stream) {
        return StreamId::None;
    }
    std::lock_guard lock(mutex);
    streams.push_back({StreamId{++lastId}, std::move(stream), volume, false});
    return streams.back().id;
}

void AudioMixer::SetStreamVolume(StreamId stream, float volume) {
    std::lock_guard lock(mutex);
    for (Stream& each : streams) {
        if (each.id == stream) {
            each.volume = volume;
        }
    }
}

void AudioMixer::SetStreamPaused(StreamId stream, bool paused) {
    std::lock_guard lock(mutex);
    for (Stream& each : streams) {
        if (each.id == stream) {
            each.paused = paused;
        }
    }
}

// Streams are read under this lock, so no read of the stream by the mixer is under way or can
// follow once this returns.
void AudioMixer::RemoveStream(StreamId stream) {
    std::lock_guard lock(mutex);
    streams.erase(
        std::remove_if(streams.begin(), streams.end(), [&](const Stream& each) { return each.id == stream; }),
        streams.end());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    // A negative factor would flip the signal rather than silence it, so it becomes 0; MixLocked
    // does the same for voice and stream volumes.
    masterVolume = std::max(volume, 0.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex);
    return masterVolume;
}

void AudioMixer::SetDeviceAttached(bool attached) {
    std::lock_guard lock(mutex);
    deviceAttached = attached;
}

bool AudioMixer::DeviceAttached() const {
    std::lock_guard lock(mutex);
    return deviceAttached;
}

std::uint64_t AudioMixer::FramesMixed() const {
    std::lock_guard lock(mutex);
    return framesMixed;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    std::lock_guard lock(mutex);
    MixLocked(out, frames);
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex);
    // With a device attached this does nothing, as voices would otherwise move on both here and in
    // Mix. The negated comparison also turns away NaN.
    if (deviceAttached || !(seconds > 0)) {
        return;
    }
    // Fractions of a frame carry over so that short steps do not drift: if a step comes to 800.4
    // frames, 800 are mixed and 0.4 is added to the next one.
    advanceRemainder += seconds * Rate;
    const auto frames = static_cast<std::size_t>(advanceRemainder);
    advanceRemainder -= static_cast<double>(frames);
    scratch.resize(frames * Channels);
    MixLocked(scratch.data(), frames);
}

void AudioMixer::MixLocked(float* out, std::size_t frames) {
    std::fill(out, out + frames * Channels, 0.0f);
    for (Voice& voice : voices) {
        if (voice.ended || voice.settings.paused) {
            continue;
        }
        const AudioSamples& samples = *voice.samples;
        const std::size_t length = samples.Frames();
        const int channels = samples.channels;
        // Source frames to move per output frame: a sound at half of Rate with pitch 1 moves by
        // 0.5. Pitch 0 holds the voice on one frame, and it never ends.
        const double step =
            std::max(voice.settings.pitch, 0.0f) * samples.frequency / static_cast<double>(Rate);
        const float gain = std::max(voice.settings.volume, 0.0f) * masterVolume;
        const float pan = std::clamp(voice.settings.pan, -1.0f, 1.0f);
        // Panning only lowers the side turned away from and never boosts the other: pan 0.5 gives
        // left 0.5 and right 1, and pan 0 leaves both at full gain.
        const float left = gain * std::min(1.0f, 1.0f - pan);
        const float right = gain * std::min(1.0f, 1.0f + pan);
        const float* data = samples.data.data();
        double position = voice.position;
        for (std::size_t i = 0; i < frames; ++i) {
            if (position >= static_cast<double>(length)) {
                if (!voice.settings.loop) {
                    voice.ended = true;
                    position = static_cast<double>(length);
                    // The rest of the block stays as it was for this voice, since its samples are
                    // added to the output and not written over it.
                    break;
                }
                // The remainder keeps the fraction, so a loop stays in time, and it copes with
                // steps longer than the sound: position 250 in 100 frames becomes 50.
                position = std::fmod(position, static_cast<double>(length));
            }
            // Blends the two nearest frames: position 2.25 takes three quarters of frame 2 and one
            // quarter of frame 3. After the last frame a loop blends into frame 0, while other
            // voices repeat the last frame instead of reading past the end.
            const auto index = static_cast<std::size_t>(position);
            const float fraction = static_cast<float>(position - static_cast<double>(index));
            std::size_t next = index + 1;
            if (next >= length) {
                next = voice.settings.loop ? 0 : index;
            }
            float l, r;
            if (channels == 1) {
                l = r = data[index] + (data[next] - data[index]) * fraction;
            } else {
                l = data[index * 2] + (data[next * 2] - data[index * 2]) * fraction;
                r = data[index * 2 + 1] + (data[next * 2 + 1] - data[index * 2 + 1]) * fraction;
            }
            out[i * 2] += l * left;
            out[i * 2 + 1] += r * right;
            position += step;
        }
        // Catches a voice that reaches its end on the last frame of the block, so HasEnded is true
        // right away and not one block later.
        if (!voice.settings.loop && position >= static_cast<double>(length)) {
            voice.ended = true;
            position = static_cast<double>(length);
        }
        voice.position = position;
    }
    streamScratch.resize(frames * Channels);
    for (Stream& stream : streams) {
        if (stream.paused) {
            continue;
        }
        // Paused streams are not read at all, so they lose no data. Read runs with the mixer's
        // lock held, so a slow one delays every other call that needs the lock. If it returns
        // fewer frames than asked, the rest of the block gets nothing from this stream.
        const std::size_t got = stream.stream->Read(streamScratch.data(), frames);
        const float gain = std::max(stream.volume, 0.0f) * masterVolume;
        for (std::size_t i = 0; i < std::min(got, frames) * Channels; ++i) {
            out[i] += streamScratch[i] * gain;
        }
    }
    // Clamped once after everything is summed, so loud voices that cancel each other out are not
    // cut one by one.
    for (std::size_t i = 0; i < frames * Channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    // Keep the latest output for the spectrum.
    const std::size_t capacity = history.size() / Channels;
    // When a block is longer than the ring, only its tail is stored. historyEnd is the next slot
    // to write, which makes it the oldest frame once the ring is full.
    const std::size_t keep = std::min(frames, capacity);
    for (std::size_t i = frames - keep; i < frames; ++i) {
        history[historyEnd * 2] = out[i * 2];
        history[historyEnd * 2 + 1] = out[i * 2 + 1];
        historyEnd = (historyEnd + 1) % capacity;
    }
    framesMixed += frames;
}

void AudioMixer::GetOutputData(std::span<float> out, int channel) const {
    std::lock_guard lock(mutex);
    const std::size_t capacity = history.size() / Channels;
    const std::size_t count = std::min(out.size(), capacity);
    std::fill(out.begin(), out.end(), 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Capacity is added first so that the unsigned subtraction cannot go below 0. With
        // historyEnd 10, capacity 100 and count 30, reading starts at slot 80 and finishes at slot
        // 9, the newest.
        const std::size_t frame = (historyEnd + capacity - count + i) % capacity;
        const float l = history[frame * 2], r = history[frame * 2 + 1];
        // The newest frame lands in the last element, and a buffer larger than the history keeps
        // zeros at its front. Channels other than 0 and 1 give the average of both sides.
        out[out.size() - count + i] = channel == 0 ? l : channel == 1 ? r : (l + r) * 0.5f;
    }
}

void AudioMixer::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) const {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t bins = out.size();
    // The size must be a power of two from 64 to 8192, otherwise the result stays all zeros. For
    // 96 bins, 96 & 95 is 64, so it is refused.
    if (bins < 64 || bins > 8192 || (bins & (bins - 1)) != 0) {
        return;
    }
    const std::size_t size = bins * 2;
    std::vector<float> input(size);
    // GetOutputData takes the lock itself, so it is not held here, and the transform runs without
    // holding up the mixing.
    GetOutputData(input, channel);
    double weights = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const float w = WindowWeight(window, i, size);
        input[i] *= w;
        weights += w;
    }
    AVTXContext* transform = nullptr;
    av_tx_fn run = nullptr;
    const float scale = 1.0f;
    if (av_tx_init(&transform, &run, AV_TX_FLOAT_RDFT, 0, static_cast<int>(size), &scale, AV_TX_UNALIGNED) <
        0) {
        return;
    }
    // A real transform of 2N samples gives N + 1 values. The last, at half the sample rate, has no
    // place in the output and is dropped; bin k stands for k * Rate / size Hz.
    std::vector<AVComplexFloat> spectrum(bins + 1);
    run(transform, spectrum.data(), input.data(), sizeof(float));
    av_tx_uninit(&transform);
    for (std::size_t k = 0; k < bins; ++k) {
        // Dividing by the sum of the weights makes levels comparable between windows and sizes: a
        // constant signal of 1 gives 1 in bin 0, and a full-scale sine centred on a bin gives
        // about 0.5.
        out[k] = static_cast<float>(std::hypot(spectrum[k].re, spectrum[k].im) / weights);
    }
}

} // namespace korvel
