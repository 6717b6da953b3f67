#pragma once

#include "client/models/ContentTypes.h"
#include "contracts/AbstractKorvelBehaviour.h"
#include "contracts/AbstractRestriction.h"
#include "contracts/IView.h"
#include "engine/assets/AssetSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/video/VideoEncoder.h"
#include "host/java/AndroidVideoPlayer.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/LoopbackServer.h"
#include "platform/TemporaryFolder.h"
#include "services/ServicesFixture.h"
#include "views/ViewTypes.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

namespace Korvel::testing {

namespace Models = KorvelLibrary::Models;

/// Writes what it is told into a journal shared by the test.
class JournalBehaviour final : public AbstractKorvelBehaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnTrackingFound() override { Journal().push_back("behaviour " + Id + " found"); }
    void OnTrackingLost() override { Journal().push_back("behaviour " + Id + " lost"); }
};

class JournalRestriction final : public AbstractRestriction {
public:
    static void Describe(korvel::Properties<JournalRestriction>& properties) {
        properties.Argument("Name", &JournalRestriction::Name);
    }
    void Init() override { Answer(false); }
    void OnTrackingFound() override {
        JournalBehaviour::Journal().push_back("restriction " + Name + " found");
    }
    void OnTrackingLost() override { JournalBehaviour::Journal().push_back("restriction " + Name + " lost"); }
    std::string Name;
};

/// A 2 x 2 picture scaled up to `width` x `height`: red top left, green top right, blue bottom
/// left, white bottom right, so that a mirrored or upturned drawing shows.
inline std::string QuadrantPng(int width, int height) {
    korvel::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            const std::uint8_t colour[4] = {
                static_cast<std::uint8_t>((!bottom && !right) || (bottom && right) ? 255 : 0),
                static_cast<std::uint8_t>(right ? 255 : 0), static_cast<std::uint8_t>(bottom ? 255 : 0), 255};
            std::copy(colour, colour + 4, image.Row(y) + x * 4);
        }
    }
    return *korvel::ImageCodec::EncodePng(image);
}

/// A silent 64 x 36 video at 30 frames a second: `framesEach` frames of each colour in turn.
inline std::string ColourClip(const std::vector<std::array<std::uint8_t, 3>>& colours, int framesEach) {
    korvel::TemporaryFolder folder;
    const auto file = folder / "clip.mp4";
    korvel::VideoEncoderSettings settings;
    settings.width = 64;
    settings.height = 36;
    settings.frameRate = 30;
    settings.soundRate = 0;
    settings.waitWhenBusy = true;
    auto encoder = korvel::VideoEncoder::Create(file, settings);
    EXPECT_TRUE(encoder) << encoder.Error();
    std::vector<std::uint8_t> picture(64 * 36 * 4);
    int frame = 0;
    for (const auto& colour : colours) {
        for (std::size_t p = 0; p < picture.size(); p += 4) {
            std::copy(colour.begin(), colour.end(), picture.begin() + static_cast<std::ptrdiff_t>(p));
            picture[p + 3] = 255;
        }
        for (int i = 0; i < framesEach; ++i, ++frame) {
            EXPECT_TRUE((*encoder)->AddFrame(picture.data(), 64, 36, 64 * 4, frame / 30.0));
        }
    }
    EXPECT_TRUE((*encoder)->Finish());
    auto bytes = korvel::Files::ReadBytes(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

/// A services engine with a headless renderer, the UI toolkit, the view types and a stand-in
/// media host on loopback that counts its requests.
class ViewsTest : public ServicesTest {
public:
    ViewsTest() {
        auto& types = engine.Types();
        korvel::RegisterRenderTypes(types);
        korvel::RegisterGuiTypes(types);
        RegisterViewTypes(types);
        types.Register<JournalBehaviour>("Korvel.Behaviours.Journal");
        types.Register<JournalRestriction>("Korvel.Restrictions.Journal");
        auto added = korvel::RenderSystem::AddHeadless(engine, {256, 256});
        if (!added) {
            ADD_FAILURE() << added.Error();
            std::abort();
        }
        renderer = *added;
        engine.AddSystem<korvel::GuiSystem>();
        assets = &engine.AddSystem<korvel::AssetSystem>();
        // The phone's video player, which the video views play through.
        korvel::AndroidVideoPlayer::Register();
        JournalBehaviour::Journal().clear();

        host.Routes().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            // No kept-alive connections, so that the server stops at once when the test ends.
            response.set_header("Connection", "close");
            if (const auto slow = slowFiles.find(request.path); slow != slowFiles.end()) {
                // In pieces of 8 kB, 20 ms apart. The body is the provider's own: the server's
                // thread may still be sending when the test and its files are gone.
                auto body = std::make_shared<const std::string>(slow->second);
                response.set_content_provider(
                    body->size(), "application/octet-stream",
                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        sink.write(body->data() + offset,
                                   std::min<std::size_t>(8'000, body->size() - offset));
                        return true;
                    });
                return;
            }
            const auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                response.set_content("<html>Not found</html>", "text/html");
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        host.Start();
    }

    std::string Serve(const std::string& path, std::string body) {
        files[path] = std::move(body);
        return host.Url(path);
    }

    /// A content object under `parent` with the view of `content`'s kind, bound to it.
    IView& Bind(const std::shared_ptr<Models::Content>& content, korvel::Transform* parent = nullptr) {
        korvel::GameObject* object = engine.GetScene().CreateObject("", parent);
        auto* view = dynamic_cast<IView*>(object->AddComponent("Korvel.Views." + content->Type.value_or("")));
        view->Init(content);
        return *view;
    }

    /// Loads `view` and steps until it reports loaded (real HTTP, a few seconds at most).
    bool Load(IView& view) {
        bool loaded = false;
        view.ViewLoaded.Subscribe([&](korvel::GameObject*) { loaded = true; });
        view.LoadContent();
        return StepUntil([&] { return loaded; });
    }

    /// Steps until pictures being encoded for the cache are stored.
    bool Settle() {
        return StepUntil([&] { return assets->PendingCount() == 0; });
    }

    static std::shared_ptr<Models::ContentTypes::SimpleImage> Image(const std::string& url,
                                                                    korvel::Vector3 scale = {0, 0, 0}) {
        auto content = std::make_shared<Models::ContentTypes::SimpleImage>();
        content->Id = "image-1";
        content->ImageUrl = url;
        content->Transform->Scale->X = scale.x;
        content->Transform->Scale->Y = scale.y;
        content->Transform->Scale->Z = scale.z;
        return content;
    }

    /// Saves a picture for people to look at when KORVEL_SHOTS names a folder.
    static void Keep(const korvel::Image& image, const std::string& name) {
        if (const char* folder = std::getenv("KORVEL_SHOTS")) {
            std::filesystem::create_directories(folder);
            if (auto png = korvel::ImageCodec::EncodePng(image)) {
                if (FILE* file =
                        std::fopen((std::filesystem::path(folder) / (name + ".png")).c_str(), "wb")) {
                    std::fwrite(png->data(), 1, png->size(), file);
                    std::fclose(file);
                }
            }
        }
    }

    korvel::RenderSystem* renderer = nullptr;
    korvel::AssetSystem* assets = nullptr;
    korvel::LoopbackServer host;
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> slowFiles;
    std::atomic<int> requests{0};
    LogCapture log;
};

} // namespace Korvel::testing
