/*
 * Reads pictures from a V4L2 camera and hands them out as RGBA. Opening a device negotiates a YUYV
 * format, maps the driver's buffers, starts the stream and then a worker thread. The worker waits
 * for a filled buffer, converts it into a fresh picture, gives the buffer back and publishes the
 * picture. The caller's thread and the worker meet at the latest picture and the problem text,
 * both guarded by one mutex, and at an atomic stop flag. The destructor must join the worker
 * before it takes down the stream, the mappings and the descriptor.
 */
#include "host/camera/PictureSource.h"

#include "base/Log.h"

#include <fmt/format.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace korvel {
namespace {

// Repeats an ioctl that a signal interrupted, so EINTR does not reach callers as a failure. Any
// other failure returns -1 with errno still set, which the callers put into their messages.
int Control(int fd, unsigned long request, void* argument) {
    int result = 0;
    do {
        result = ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

/// A camera that sends nothing for this long is reported, though it may still come back.
constexpr auto SilentCamera = std::chrono::seconds(3);

// The conversion overshoots a byte at both ends, and a plain cast would wrap a bright value round
// to a dark one.
std::uint8_t Clamp8(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

/// YUYV (4:2:2) to RGBA, BT.601 limited range.
void YuyvToRgba(const std::uint8_t* yuyv, int width, int height, int stride, std::uint8_t* rgba) {
    for (int y = 0; y < height; ++y) {
        // Rows are located by the driver's stride, since it may pad them: 640 pixels need 1280
        // bytes, but the stride can be larger. The output rows are packed.
        const std::uint8_t* in = yuyv + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = rgba + static_cast<std::size_t>(y) * width * 4;
        // Four input bytes, Y0 U Y1 V, make two pixels that share U and V, so x goes on by 2, the
        // input by 4 and the output by 8.
        for (int x = 0; x + 1 < width; x += 2, in += 4, out += 8) {
            const int u = in[1] - 128;
            const int v = in[3] - 128;
            for (int k = 0; k < 2; ++k) {
                // Fixed point with 8 fraction bits: 298/256 stretches luma 16..235 to 0..255, and
                // the added 128 rounds before the shift. With neutral chroma, Y = 16 gives 0, and
                // Y = 235 gives (219 * 298 + 128) >> 8 = 255.
                const int c = (in[k * 2] - 16) * 298;
                out[k * 4 + 0] = Clamp8((c + 409 * v + 128) >> 8);
                out[k * 4 + 1] = Clamp8((c - 100 * u - 208 * v + 128) >> 8);
                out[k * 4 + 2] = Clamp8((c + 516 * u + 128) >> 8);
                out[k * 4 + 3] = 255;
            }
        }
    }
}

// Asks for both capture and streaming, because the pictures are taken through queued buffers and
// not with read(). A node that cannot answer the query counts as no camera.
bool StreamsPictures(int fd) {
    v4l2_capability capability{};
    if (Control(fd, VIDIOC_QUERYCAP, &capability) < 0) {
        return false;
    }
    // A device node of a camera with several nodes describes itself; others the whole camera.
    const std::uint32_t offers =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    return (offers & V4L2_CAP_VIDEO_CAPTURE) && (offers & V4L2_CAP_STREAMING);
}

/// Whether the device's flash LED can be held on as a torch.
bool OffersTorch(int fd) {
    v4l2_queryctrl query{};
    query.id = V4L2_CID_FLASH_LED_MODE;
    if (Control(fd, VIDIOC_QUERYCTRL, &query) < 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED) ||
        query.maximum < V4L2_FLASH_LED_MODE_TORCH) {
        return false;
    }
    // A menu control may leave out entries below its maximum, so the range check above is not
    // enough and the torch entry itself is asked for.
    v4l2_querymenu item{};
    item.id = V4L2_CID_FLASH_LED_MODE;
    item.index = V4L2_FLASH_LED_MODE_TORCH;
    return Control(fd, VIDIOC_QUERYMENU, &item) == 0;
}

/// Streams YUYV pictures from a V4L2 device through memory-mapped buffers on a worker.
class Webcam final : public PictureSource {
public:
    // The order matters: the worker uses the descriptor and the mappings, so it is joined first.
    // The stream is then switched off before its buffers are unmapped and the descriptor closed.
    // This also cleans up after a failed Open, where the worker may not have started and the
    // descriptor may still be -1.
    ~Webcam() override {
        stopping = true;
        if (worker.joinable()) {
            worker.join();
        }
        // A torch goes out with its camera, as on a phone.
        SetTorch(false);
        if (fd >= 0) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Control(fd, VIDIOC_STREAMOFF, &type);
        }
        for (auto& buffer : buffers) {
            munmap(buffer.first, buffer.second);
        }
        if (fd >= 0) {
            close(fd);
        }
    }

    // Each early return destroys the half-built camera, whose destructor releases whatever was
    // acquired so far. The worker starts last, so it can read the name, sizes and buffers without
    // the lock.
    static Result<std::unique_ptr<PictureSource>> Open(const std::filesystem::path& device) {
        auto camera = std::make_unique<Webcam>();
        camera->name = device.string();
        camera->fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (camera->fd < 0) {
            return Failure{fmt::format("{}: no camera there ({})", camera->name, std::strerror(errno))};
        }
        if (!StreamsPictures(camera->fd)) {
            return Failure{fmt::format("{}: not a camera that streams pictures", camera->name)};
        }
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = 640;
        format.fmt.pix.height = 480;
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        format.fmt.pix.field = V4L2_FIELD_NONE;
        // The driver may accept the call yet change the request, so the pixel format is checked
        // again and the size and stride are read back from its answer instead of assuming 640x480.
        if (Control(camera->fd, VIDIOC_S_FMT, &format) < 0 ||
            format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
            return Failure{fmt::format("{}: the camera does not offer YUYV pictures", camera->name)};
        }
        camera->width = static_cast<int>(format.fmt.pix.width);
        camera->height = static_cast<int>(format.fmt.pix.height);
        camera->stride = static_cast<int>(format.fmt.pix.bytesperline);
        v4l2_requestbuffers request{};
        request.count = 4;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        // The driver may also grant a different number of buffers than the four asked for. With at
        // least two, it can fill one while the worker converts another.
        if (Control(camera->fd, VIDIOC_REQBUFS, &request) < 0 || request.count < 2) {
            return Failure{fmt::format("{}: the camera has no buffers to stream into", camera->name)};
        }
        for (unsigned i = 0; i < request.count; ++i) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (Control(camera->fd, VIDIOC_QUERYBUF, &buffer) < 0) {
                return Failure{fmt::format("{}: cannot map its buffers", camera->name)};
            }
            void* start =
                mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, camera->fd, buffer.m.offset);
            if (start == MAP_FAILED) {
                return Failure{fmt::format("{}: cannot map its buffers", camera->name)};
            }
            // Recorded before queueing, so that the destructor unmaps this buffer even when
            // queueing it fails. The position in the vector is the driver's buffer index, which
            // Run relies on.
            camera->buffers.emplace_back(start, buffer.length);
            if (Control(camera->fd, VIDIOC_QBUF, &buffer) < 0) {
                return Failure{fmt::format("{}: cannot queue its buffers", camera->name)};
            }
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Control(camera->fd, VIDIOC_STREAMON, &type) < 0) {
            return Failure{
                fmt::format("{}: cannot start streaming ({})", camera->name, std::strerror(errno))};
        }
        camera->hasTorch = OffersTorch(camera->fd);
        // The raw pointer stays valid when the unique_ptr moves out to the caller, because the
        // object itself does not move, and the destructor joins the thread before the object goes.
        camera->worker = std::thread([raw = camera.get()] { raw->Run(); });
        return std::unique_ptr<PictureSource>(std::move(camera));
    }

    // Ignores the time asked for. Returns null until the first picture has arrived, and the same
    // picture again while no newer one has come.
    std::shared_ptr<const CameraPicture> Latest(double) override {
        std::lock_guard lock(mutex);
        return latest;
    }
    /// Only a camera whose driver offers a flash LED in torch mode has one; most webcams do not.
    bool HasTorch() const override { return hasTorch; }
    void SetTorch(bool on) override {
        if (!hasTorch || on == torchOn) {
            return;
        }
        v4l2_control control{};
        control.id = V4L2_CID_FLASH_LED_MODE;
        control.value = on ? V4L2_FLASH_LED_MODE_TORCH : V4L2_FLASH_LED_MODE_NONE;
        if (Control(fd, VIDIOC_S_CTRL, &control) < 0) {
            Log::Warning("{}: the torch cannot be switched ({})", name, std::strerror(errno));
        }
        // Asked once either way: a refusal is not retried every frame.
        torchOn = on;
    }
    // Empty while there is nothing to report. A silent camera's message goes away with its next
    // picture; after a failed select or dequeue the worker has ended, so that message stays.
    std::string Problem() override {
        std::lock_guard lock(mutex);
        return problem;
    }

private:
    // The worker's loop. It converts without holding the mutex and locks just to publish, so
    // Latest does not wait for a conversion.
    void Run() {
        std::uint64_t id = 0;
        auto lastPicture = std::chrono::steady_clock::now();
        while (!stopping) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            // Set up anew on each pass because select changes both the set and the timeout. The
            // 200 ms limit also bounds how long the destructor waits for an idle worker to see the
            // stop flag.
            timeval wait{0, 200000};
            const int ready = select(fd + 1, &set, nullptr, nullptr, &wait);
            if (ready < 0 && errno != EINTR) {
                std::lock_guard lock(mutex);
                problem = fmt::format("{}: the camera stopped ({})", name, std::strerror(errno));
                return;
            }
            // Covers a timeout and an interrupted wait alike. Silence is reported but does not end
            // the loop, so a camera that resumes is picked up again.
            if (ready <= 0) {
                if (std::chrono::steady_clock::now() - lastPicture > SilentCamera) {
                    std::lock_guard lock(mutex);
                    problem = fmt::format("{}: no pictures come from the camera", name);
                }
                continue;
            }
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (Control(fd, VIDIOC_DQBUF, &buffer) < 0) {
                // The descriptor is non-blocking, so a wake-up without a filled buffer ends here
                // and goes back to waiting.
                if (errno == EAGAIN) {
                    continue;
                }
                // Unplugged: say so and stop; the app keeps running without pictures.
                std::lock_guard lock(mutex);
                problem = fmt::format("{}: the camera stopped ({})", name, std::strerror(errno));
                return;
            }
            auto picture = std::make_shared<CameraPicture>();
            picture->id = ++id;
            picture->width = width;
            picture->height = height;
            picture->rgba.resize(static_cast<std::size_t>(width) * height * 4);
            YuyvToRgba(static_cast<const std::uint8_t*>(buffers[buffer.index].first), width, height, stride,
                       picture->rgba.data());
            GuessIntrinsics(*picture);
            // Given back after the conversion, since from here on the driver may write new data
            // into the mapping.
            Control(fd, VIDIOC_QBUF, &buffer);
            lastPicture = std::chrono::steady_clock::now();
            std::lock_guard lock(mutex);
            // Replaces the pointer, not the pixels: a caller still holding the previous picture
            // keeps it unchanged.
            latest = std::move(picture);
            problem.clear();
        }
    }

    std::string name;
    int fd = -1;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::pair<void*, std::size_t>> buffers;
    bool hasTorch = false;
    bool torchOn = false;
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::shared_ptr<const CameraPicture> latest;
    std::string problem;
};

} // namespace

Result<std::unique_ptr<PictureSource>> OpenWebcam(const std::filesystem::path& device) {
    return Webcam::Open(device);
}

// Opens the device just long enough to check it and returns an empty text when it streams
// pictures. Formats and buffers are not tried here, so OpenWebcam may still refuse the same
// device.
std::string WebcamProblem(const std::filesystem::path& device) {
    const int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fmt::format("cannot be opened ({})", std::strerror(errno));
    }
    const bool streams = StreamsPictures(fd);
    close(fd);
    return streams ? std::string() : "not a camera that streams pictures";
}

} // namespace korvel
