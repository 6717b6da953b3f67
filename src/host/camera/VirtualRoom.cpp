#include "host/camera/VirtualRoom.h"

#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/resources/Material.h"
#include "engine/render/resources/RenderTexture.h"
#include "engine/render/resources/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/Image.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace korvel {
namespace {

constexpr float RoomHalf = 3;
constexpr float WallHeight = 2.6f;
constexpr float TableTop = 0.75f;
const Vector3 TableCentre{0, TableTop, 1.05f};
const Vector2 TableSize{1.8f, 0.9f};
/// Prints lie this far above their surface, so that they never fight it for depth.
constexpr float Lift = 0.0008f;

/// A flat print facing up; its top edge toward +Z.
const Quaternion FaceUp = Identity();
/// A print on a wall at +Z facing into the room, top edge up; also a can standing upright with
/// its label's middle toward -Z.
const Quaternion FaceMinusZ = AngleAxis(-90, {1, 0, 0});
/// A print on the wall at -X facing into the room, top edge up.
const Quaternion FacePlusX = AngleAxis(-90, {0, 1, 0}) * FaceMinusZ;
/// A print on the wall at +X facing into the room, top edge up.
const Quaternion FaceMinusX = AngleAxis(90, {0, 1, 0}) * FaceMinusZ;

Result<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{fmt::format("{}: cannot be read", path.string())};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Planks, plaster and wood: a little texture so that the room reads as a room.
std::shared_ptr<Texture2D> Pattern(int kind, int seed) {
    const int size = 256;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1, 1);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float shade = 0;
            Color32 base{200, 200, 200, 255};
            if (kind == 0) {
                // Floor boards, 32 pixels wide, with a seam.
                const int board = x / 32;
                shade = std::sin((y + board * 37) * 0.09f) * 6 + (x % 32 == 0 ? -40 : 0) + board * 3;
                base = {150, 105, 70, 255};
            } else if (kind == 1) {
                base = {214, 208, 196, 255};
            } else {
                shade = std::sin(x * 0.05f + std::sin(y * 0.02f) * 3) * 10;
                base = {120, 80, 50, 255};
            }
            shade += noise(random) * 5;
            auto channel = [&](std::uint8_t c) {
                return static_cast<std::uint8_t>(std::clamp(static_cast<float>(c) + shade, 0.0f, 255.0f));
            };
            pixels[static_cast<std::size_t>(y) * size + x] = {channel(base.r), channel(base.g),
                                                              channel(base.b), 255};
        }
    }
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetPixels32(pixels);
    texture->Apply(true, true);
    return texture;
}

std::shared_ptr<Material> Unlit(const std::shared_ptr<Texture2D>& texture, Color tint,
                                Vector2 tiling = {1, 1}) {
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor("_Color", tint);
    if (texture) {
        material->SetTexture("_MainTex", texture);
        material->SetTextureScale("_MainTex", tiling);
    }
    return material;
}

DetectedPlane Rectangle(std::uint64_t id, PlaneAlignment alignment, Vector3 centre, Quaternion rotation,
                        Vector2 size) {
    DetectedPlane plane;
    plane.id = id;
    plane.alignment = alignment;
    plane.centre = centre;
    plane.rotation = rotation;
    const float x = size.x / 2;
    const float z = size.y / 2;
    plane.boundary = {{-x, -z}, {-x, z}, {x, z}, {x, -z}};
    return plane;
}

} // namespace

ArPose VirtualRoom::StartPose() {
    // Standing 1.2 m before the table's front edge, the phone at eye height, looking down at it.
    const Vector3 eye{0, 1.45f, -0.35f};
    return {eye, LookRotation(glm::normalize(TableCentre - eye))};
}

Result<std::unique_ptr<VirtualRoom>> VirtualRoom::Create(Scene& scene, Options options) {
    std::unique_ptr<VirtualRoom> room(new VirtualRoom());
    room->options = options;
    room->scene = &scene;
    room->root = scene.CreateObject("VirtualRoom");
    room->root->SetActive(false);

    // Floor, walls and ceiling.
    auto floor = Primitives::Create(PrimitiveType::Plane, &room->root->transform());
    floor->SetName("Floor");
    floor->transform().SetLocalScale({RoomHalf * 2 / 10, 1, RoomHalf * 2 / 10});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(Pattern(0, 1), Color::White(), {4, 4}));
    const auto plaster = Unlit(Pattern(1, 2), Color::White(), {3, 1.5f});
    // Each wall is a plane turned so that its +Y faces into the room; its size along its own X
    // and Z.
    const struct {
        const char* name;
        Vector3 centre;
        Quaternion rotation;
        Vector2 size;
    } walls[] = {
        {"WallFront", {0, WallHeight / 2, RoomHalf}, AngleAxis(-90, {1, 0, 0}), {RoomHalf * 2, WallHeight}},
        {"WallBack", {0, WallHeight / 2, -RoomHalf}, AngleAxis(90, {1, 0, 0}), {RoomHalf * 2, WallHeight}},
        {"WallRight", {RoomHalf, WallHeight / 2, 0}, AngleAxis(90, {0, 0, 1}), {WallHeight, RoomHalf * 2}},
        {"WallLeft", {-RoomHalf, WallHeight / 2, 0}, AngleAxis(-90, {0, 0, 1}), {WallHeight, RoomHalf * 2}},
    };
    for (const auto& wall : walls) {
        GameObject* object = Primitives::Create(PrimitiveType::Plane, &room->root->transform());
        object->SetName(wall.name);
        object->transform().SetLocalPosition(wall.centre);
        object->transform().SetLocalRotation(wall.rotation);
        object->transform().SetLocalScale({wall.size.x / 10, 1, wall.size.y / 10});
        object->GetComponent<MeshRenderer>()->SetSharedMaterial(plaster);
    }
    GameObject* ceiling = Primitives::Create(PrimitiveType::Plane, &room->root->transform());
    ceiling->SetName("Ceiling");
    ceiling->transform().SetLocalPosition({0, WallHeight, 0});
    ceiling->transform().SetLocalRotation(AngleAxis(180, {1, 0, 0}));
    ceiling->transform().SetLocalScale({RoomHalf * 2 / 10, 1, RoomHalf * 2 / 10});
    ceiling->GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(nullptr, Color{0.93f, 0.93f, 0.95f, 1}));

    // The table.
    const auto wood = Unlit(Pattern(2, 3), Color::White());
    room->AddBox("TableTop", TableCentre - Vector3(0, 0.02f, 0), {TableSize.x, 0.04f, TableSize.y}, wood);
    for (int i = 0; i < 4; ++i) {
        const Vector3 corner{(i % 2 ? 1 : -1) * (TableSize.x / 2 - 0.06f), (TableTop - 0.04f) / 2,
                             TableCentre.z + (i / 2 ? 1 : -1) * (TableSize.y / 2 - 0.06f)};
        room->AddBox("TableLeg", corner, {0.05f, TableTop - 0.04f, 0.05f},
                     Unlit(nullptr, Color{0.32f, 0.21f, 0.13f, 1}));
    }
    const auto dark = Unlit(nullptr, Color{0.25f, 0.27f, 0.32f, 1});
    room->AddBox("Shelf", {-2.2f, 0.45f, RoomHalf - 0.25f}, {1.2f, 0.9f, 0.45f}, dark);
    room->AddBox("Box", {2.3f, 0.2f, 1.6f}, {0.4f, 0.4f, 0.4f}, Unlit(nullptr, Color{0.75f, 0.45f, 0.2f, 1}));

    // The surfaces the AR service can find.
    room->surfaces.push_back({Rectangle(1, PlaneAlignment::HorizontalUp, {0, 0, 0}, Identity(), {6, 6})});
    room->surfaces.push_back(
        {Rectangle(2, PlaneAlignment::HorizontalUp, TableCentre, Identity(), TableSize)});
    for (std::uint64_t i = 0; i < 4; ++i) {
        room->surfaces.push_back(
            {Rectangle(3 + i, PlaneAlignment::Vertical, walls[i].centre, walls[i].rotation, walls[i].size)});
    }

    if (options.printTargets) {
        const float tableY = TableTop + Lift;
        struct Placed {
            const char* name;
            const char* file;
            float width;
            Vector3 centre;
            Quaternion rotation;
        };
        const Placed placed[] = {
            {"poster", "poster.jpg", 0.3f, {-0.55f, tableY, 1.05f}, FaceUp},
            {"marker", "marker.png", 0.1f, {-0.2f, tableY, 0.8f}, FaceUp},
            // Alone on a wall: the print that only the cloud knows is seen without a print of the
            // phone's own datasets beside it, which would be found first and take the view.
            {"cloud", "cloud.jpg", 0.25f, {-RoomHalf + Lift, 1.35f, 0.4f}, FacePlusX},
            {"farm", "farm.jpg", 0.3f, {0.6f, tableY, 1.25f}, FaceUp},
            {"tasks", "tasks.jpg", 0.2f, {-0.2f, tableY, 1.3f}, FaceUp},
            {"soccer", "soccer.jpg", 0.5f, {0, 1.45f, RoomHalf - Lift}, FaceMinusZ},
            // Pinned alone on a wall, coloured in: the dataset knows the page blank.
            {"colouring", "colouring-coloured.jpg", 0.2f, {RoomHalf - Lift, 1.35f, -0.5f}, FaceMinusX},
        };
        for (const Placed& entry : placed) {
            const std::filesystem::path file = options.samples / entry.file;
            auto bytes = ReadFile(file);
            if (!bytes) {
                return Failure{bytes.Error()};
            }
            auto picture = Texture2D::Decode(*bytes, file.string(), true);
            if (!picture) {
                return Failure{picture.Error()};
            }
            // Only drawn: its pixels go once the GPU has them.
            (*picture)->Apply(true, true);
            if (std::string_view(entry.name) == "marker") {
                (*picture)->SetFilterMode(FilterMode::Point);
            }
            Print print;
            print.name = entry.name;
            print.pose = {entry.centre, entry.rotation};
            print.size = {entry.width, entry.width * (*picture)->Height() / (*picture)->Width()};
            room->AddPrint(print, *picture);
            room->prints.push_back(print);
        }
        // The can: 0.12 m tall, 0.066 m across, the label once round it.
        const std::filesystem::path labelFile = options.samples / "label.jpg";
        auto labelBytes = ReadFile(labelFile);
        if (!labelBytes) {
            return Failure{labelBytes.Error()};
        }
        auto label = Texture2D::Decode(*labelBytes, labelFile.string(), true);
        if (!label) {
            return Failure{label.Error()};
        }
        (*label)->Apply(true, true);
        const Vector3 canCentre{0.05f, TableTop + 0.06f, 1.2f};
        GameObject* can = Primitives::Create(PrimitiveType::Cylinder, &room->root->transform());
        can->SetName("can");
        can->transform().SetLocalPosition(canCentre);
        // The cylinder primitive wraps its texture mirrored seen from outside, the middle toward
        // -X: mirrored back in X (the middle now toward +X) and turned so that it faces -Z.
        can->transform().SetLocalRotation(AngleAxis(90, {0, 1, 0}));
        can->transform().SetLocalScale({-0.066f, 0.06f, 0.066f});
        can->GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(*label, Color::White()));
        room->prints.push_back({"can", {canCentre, FaceMinusZ}, {0.066f * Pi, 0.12f}});
    }

    // The phone's camera.
    GameObject* eyeObject = scene.CreateObject("RoomCamera", &room->root->transform());
    room->eye = eyeObject->AddComponent<Camera>();
    room->eye->CullingMask = 1 << Layer;
    room->eye->ClearFlags = CameraClearFlags::SolidColor;
    room->eye->BackgroundColor = Color{0.9f, 0.9f, 0.92f, 1};
    room->eye->NearClipPlane = 0.02f;
    room->eye->FarClipPlane = 20;
    room->eye->FieldOfView = 2 * std::atan(options.pictureHeight * 0.5f / options.focal) * Rad2Deg;
    room->target = std::make_shared<RenderTexture>(options.pictureWidth, options.pictureHeight, 24, 4);
    room->eye->TargetTexture = room->target;
    room->root->SetLayerRecursively(Layer);
    return room;
}

VirtualRoom::~VirtualRoom() = default;

GameObject* VirtualRoom::AddBox(const char* name, Vector3 centre, Vector3 size,
                                const std::shared_ptr<Material>& material) {
    GameObject* box = Primitives::Create(PrimitiveType::Cube, &root->transform());
    box->SetName(name);
    box->transform().SetLocalPosition(centre);
    box->transform().SetLocalScale(size);
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
}

GameObject* VirtualRoom::AddPrint(const Print& print, const std::shared_ptr<Texture2D>& picture) {
    // The plane primitive is 10 x 10 in XZ facing +Y with u along +X and v along +Z: a print.
    GameObject* object = Primitives::Create(PrimitiveType::Plane, &root->transform());
    object->SetName(print.name);
    object->transform().SetLocalPosition(print.pose.position);
    object->transform().SetLocalRotation(print.pose.rotation);
    object->transform().SetLocalScale({print.size.x / 10, 1, print.size.y / 10});
    object->GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(picture, Color::White()));
    return object;
}

const VirtualRoom::Print* VirtualRoom::FindPrint(std::string_view name) const {
    for (const Print& print : prints) {
        if (print.name == name) {
            return &print;
        }
    }
    return nullptr;
}

std::optional<ArPose> VirtualRoom::ViewpointOf(std::string_view name) const {
    if (name == "floor") {
        // Steeply down beside the table: no print is in the picture, not even far off.
        const Vector3 eye{-1.2f, 1.45f, -1.2f};
        return ArPose{eye, LookRotation(glm::normalize(Vector3(-1.3f, 0, -0.6f) - eye))};
    }
    const Print* print = FindPrint(name);
    if (!print) {
        return std::nullopt;
    }
    // From the print's front, a little towards its bottom edge, at a distance that fills about
    // half of the picture's width.
    const Vector3 out = print->pose.rotation * Vector3(0, 1, 0);
    const Vector3 towardBottom = print->pose.rotation * Vector3(0, 0, -1);
    const float reach = std::max(print->size.x, print->size.y) * 1.6f + 0.1f;
    const bool cylinder = name == "can";
    // The penalty print is played over: the phone is held above it, looking down on the pitch that
    // stands out from the wall below it.
    const Vector3 side = name == "soccer" ? -towardBottom : towardBottom;
    Vector3 eye = print->pose.position + glm::normalize(out * 0.8f + side * 0.6f) * reach;
    if (cylinder) {
        eye = print->pose.position + glm::normalize(out + Vector3(0, 0.45f, 0)) * 0.32f;
    }
    return ArPose{eye, LookRotation(glm::normalize(print->pose.position - eye))};
}

namespace {

/// A flashlight beside the lens: the picture's middle gets most of its light, its corners little.
void LightFromCamera(CameraPicture& picture) {
    const float halfWidth = picture.width * 0.5f;
    const float halfHeight = picture.height * 0.5f;
    const float reach = std::min(halfWidth, halfHeight);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* pixel = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x, pixel += 4) {
            const float dx = (x + 0.5f - halfWidth) / reach;
            const float dy = (y + 0.5f - halfHeight) / reach;
            const float gain = 1 + 0.8f * std::exp(-(dx * dx + dy * dy) * 1.5f);
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<std::uint8_t>(std::min(255.0f, pixel[channel] * gain + 12));
            }
        }
    }
}

} // namespace

std::shared_ptr<CameraPicture> VirtualRoom::Render(const ArPose& pose, std::uint64_t id, double timestamp) {
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer) {
        return nullptr;
    }
    root->SetActive(true);
    eye->transform().SetPositionAndRotation(pose.position, pose.rotation);
    renderer->RenderCamera(*eye);
    std::vector<std::uint8_t> bottomUp = target->ReadRgba(0, 0, options.pictureWidth, options.pictureHeight);
    root->SetActive(false);

    auto picture = std::make_shared<CameraPicture>();
    picture->id = id;
    picture->timestamp = timestamp;
    picture->width = options.pictureWidth;
    picture->height = options.pictureHeight;
    picture->focalX = picture->focalY = options.focal;
    picture->principalX = (options.pictureWidth - 1) * 0.5f;
    picture->principalY = (options.pictureHeight - 1) * 0.5f;
    picture->rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(options.pictureWidth) * 4;
    for (int y = 0; y < options.pictureHeight; ++y) {
        std::memcpy(picture->rgba.data() + row * y, bottomUp.data() + row * (options.pictureHeight - 1 - y),
                    row);
    }
    if (torchOn) {
        LightFromCamera(*picture);
    }
    return picture;
}

std::vector<DetectedPlane> VirtualRoom::LookAround(const ArPose& pose, float seconds) {
    const Quaternion inverse = glm::inverse(pose.rotation);
    const float tanY = options.pictureHeight * 0.5f / options.focal;
    const float tanX = options.pictureWidth * 0.5f / options.focal;
    for (Surface& surface : surfaces) {
        if (surface.found) {
            continue;
        }
        // Seen when a good part of a grid over the surface lies in view and within reach.
        int inView = 0;
        const DetectedPlane& plane = surface.plane;
        const Vector2 low = plane.boundary[0];
        const Vector2 high = plane.boundary[2];
        // Half a metre apart on the floor: a phone looking steeply down sees a few of them.
        constexpr int Samples = 12;
        for (int i = 0; i < Samples; ++i) {
            for (int j = 0; j < Samples; ++j) {
                const Vector3 local{Mathf::Lerp(low.x, high.x, (i + 0.5f) / Samples), 0,
                                    Mathf::Lerp(low.y, high.y, (j + 0.5f) / Samples)};
                const Vector3 seen = inverse * (plane.centre + plane.rotation * local - pose.position);
                if (seen.z > 0.1f && seen.z < 4.5f && std::abs(seen.x / seen.z) < tanX &&
                    std::abs(seen.y / seen.z) < tanY) {
                    ++inView;
                }
            }
        }
        if (inView >= 3) {
            surface.seen += seconds;
            if (surface.seen >= 0.5f) {
                surface.found = true;
                foundOrder.push_back(plane.id);
            }
        }
    }
    std::vector<DetectedPlane> found;
    for (std::uint64_t id : foundOrder) {
        for (const Surface& surface : surfaces) {
            if (surface.plane.id == id) {
                found.push_back(surface.plane);
            }
        }
    }
    return found;
}

} // namespace korvel
