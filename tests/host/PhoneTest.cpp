/*
 * Drives the simulated phone through the static platform calls and checks what they report after
 * stepped frames. The PhoneTest cases call MakePhone first, because it adds the system that stands
 * behind those calls, and then alternate requests with Step. Permission answers come on another
 * thread, so they pass through Answer, whose atomics the test polls. The last test needs no
 * engine: it runs PlatformThread alone and looks at the order and the thread of its calls.
 */
#include "PhoneFixture.h"

#include "host/PlatformThread.h"
#include "platform/Files.h"
#include "platform/phone/Device.h"
#include "platform/phone/Location.h"
#include "platform/phone/MotionSensors.h"
#include "platform/phone/Permissions.h"
#include "platform/phone/Screen.h"

#include "Process.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace korvel::testing {
namespace {

/// A request's answer as the app keeps it: set on the platform thread, read on the main thread.
struct Answer {
    // -1 means not answered yet, 1 granted and 2 refused. Await takes any value but -1 for an
    // answer.
    std::atomic<int> state{-1};
    std::atomic<bool> onMainThread{false};
    // Call this on the main thread, since the calling thread's id is what the answers are compared
    // with. The callbacks keep `this`, so the Answer must stay in place until one of them has run.
    Permissions::Callbacks Callbacks() {
        const auto main = std::this_thread::get_id();
        return {[this, main](const std::string&) { Set(1, main); },
                [this, main](const std::string&) { Set(2, main); }};
    }
    void Set(int value, std::thread::id main) {
        // The flag is written before the state, because Await returns as soon as the state
        // changes. The other way round, a test could read the initial false and miss an answer on
        // the wrong thread.
        onMainThread = std::this_thread::get_id() == main;
        state = value;
    }
    // Gives up after 5 seconds and returns -1, so a lost answer fails the comparison instead of
    // hanging the test. It runs no frames: an answer that needs a dialog must have had its Step
    // before.
    int Await() {
        WaitFor([&] { return state != -1; }, 5);
        return state;
    }
};

TEST_F(PhoneTest, AskedPermissionsShowTheDialogOnceWhileThePausedAppWaits) {
    MakePhone();
    EXPECT_FALSE(Permissions::HasUserAuthorized(Permissions::Camera));
    Answer camera;
    Permissions::Request(Permissions::Camera, camera.Callbacks());
    EXPECT_TRUE(dialogs.empty()) << "the dialog comes at the start of the next frame";
    Step();
    EXPECT_THAT(dialogs, ::testing::ElementsAre(Permissions::Camera));
    EXPECT_THAT(pauses, ::testing::ElementsAre(true, false)) << "the system dialog pauses the app";
    EXPECT_EQ(camera.Await(), 1);
    EXPECT_FALSE(camera.onMainThread) << "answers come on the platform's thread";
    EXPECT_TRUE(Permissions::HasUserAuthorized(Permissions::Camera));

    // Answered once, never asked again; a refusal is kept as well.
    Answer again;
    Permissions::Request(Permissions::Camera, again.Callbacks());
    // There is no Step since the request, so a kept answer has to arrive without another frame.
    EXPECT_EQ(again.Await(), 1);
    dialogAnswer = false;
    Answer microphone;
    Permissions::Request(Permissions::Microphone, microphone.Callbacks());
    Step();
    EXPECT_EQ(microphone.Await(), 2);
    // The two are the first camera request and the microphone; the repeated camera request added
    // none.
    EXPECT_EQ(dialogs.size(), 2u);

    // The answers are the device's: kept in its data folder.
    auto kept = Files::ReadText(folder.path / "data" / "Permissions.json");
    ASSERT_TRUE(kept);
    EXPECT_THAT(*kept, ::testing::HasSubstr("\"android.permission.RECORD_AUDIO\": false"));
}

TEST_F(PhoneTest, TheDeviceFilesPolicyAnswersWithoutADialog) {
    DeviceProfile profile;
    // The policy has to be in the profile before MakePhone, which hands the profile over in the
    // phone's options.
    profile.permissions = PermissionPolicy::Denied;
    MakePhone(profile);
    Answer location;
    Permissions::Request(Permissions::Location, location.Callbacks());
    Step();
    EXPECT_EQ(location.Await(), 2);
    EXPECT_TRUE(dialogs.empty());

    // Without the permission the location service fails to start.
    Location::Start();
    // 40 frames are 40/60, about 0.67 seconds of engine time, in which the service has to leave
    // its starting state.
    Step(40);
    EXPECT_EQ(Location::Status(), LocationStatus::Failed);
    EXPECT_FALSE(Location::LastFix());
}

TEST_F(PhoneTest, TheLocationServiceFindsTheDevicesPlace) {
    DeviceProfile profile;
    profile.permissions = PermissionPolicy::Granted;
    // Both numbers are exact binary fractions, so the comparisons below hold without a tolerance
    // even if a value passes through a float.
    profile.location = DeviceProfile::Position{61.5, 23.75};
    MakePhone(profile);
    EXPECT_TRUE(Location::IsEnabledByUser());
    Location::Start(5, 5);
    Step();
    // A single frame must not be enough: the service reports that it is starting before it has a
    // fix.
    EXPECT_EQ(Location::Status(), LocationStatus::Initializing);
    Step(40);
    ASSERT_EQ(Location::Status(), LocationStatus::Running);
    ASSERT_TRUE(Location::LastFix());
    EXPECT_DOUBLE_EQ(Location::LastFix()->latitude, 61.5);
    EXPECT_DOUBLE_EQ(Location::LastFix()->longitude, 23.75);
    Location::Stop();
    EXPECT_EQ(Location::Status(), LocationStatus::Stopped);
}

TEST_F(PhoneTest, TheDeviceIdentifierIsKeptInTheDataFolder) {
    MakePhone();
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::Platform(), RuntimePlatform::Android);
    // This is the folder MakePhone gave the phone, so the identifier loaded here must be the one
    // the phone already reports.
    auto again = Device::LoadOrCreateIdentifier(folder.path / "data");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, id);
    TemporaryFolder other;
    auto fresh = Device::LoadOrCreateIdentifier(other.path);
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, id) << "another device, another identifier";
}

TEST_F(PhoneTest, TurningTheDeviceTurnsTheScreenWhereTheAppAllows) {
    Phone& phone = MakePhone();
    std::vector<Vector2Int> changes;
    phone.screenChanged = [&](Vector2Int size) { changes.push_back(size); };
    Step();
    EXPECT_EQ(MotionSensors::Orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(Screen::Width(), 540);

    phone.Motion().ToggleLandscape();
    Step();
    EXPECT_EQ(MotionSensors::Orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Vector2Int(Screen::Width(), Screen::Height()), Vector2Int(960, 540));
    // Exactly one change is expected, which also shows that the first Step, at the starting size,
    // reported none.
    EXPECT_THAT(changes, ::testing::ElementsAre(Vector2Int(960, 540)));

    // A fixed orientation holds whatever the device does.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Step();
    EXPECT_EQ(Screen::Width(), 540);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // The device is still held in landscape, so automatic rotation alone would turn the screen
    // again. With only the first flag set it has to stay upright.
    Screen::SetAllowedRotations({true, false, false, false});
    Step();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait) << "landscape is not allowed";
}

TEST_F(PhoneTest, TheGyroscopeReportsTheTurnedDevice) {
    Phone& phone = MakePhone();
    Gyroscope::SetEnabled(true);
    Step();
    // Upright, the back camera looks along +Z through the app's gyro formula.
    const Quaternion camera = MotionSensors::CameraRotationFromAttitude(Gyroscope::Attitude());
    // The rotation is judged by where it takes +Z, not by its components, since a quaternion and
    // its negative are the same rotation.
    EXPECT_NEAR(glm::length(camera * Vector3(0, 0, 1) - Vector3(0, 0, 1)), 0, 1e-4);
    EXPECT_NEAR(glm::length(Gyroscope::Gravity() - Vector3(0, -1, 0)), 0, 1e-4);

    // Turning left about the vertical is a positive rate about the device's Y (right-handed).
    phone.SetTurning({-60, 0, 0});
    Step();
    // The turning is given in degrees and the rate is read in radians: 60 degrees a second is
    // about 1.047.
    EXPECT_NEAR(Gyroscope::RotationRate().y, 60 * Deg2Rad, 1e-3);
    EXPECT_NEAR(Gyroscope::RotationRate().x, 0, 1e-3);
    // The turning is stopped before the pose is set, so that it cannot move the device away from
    // that pose during the next frame.
    phone.SetTurning(Vector3(0));

    // Lying face up: gravity along the screen's normal.
    DeviceMotion::Pose pose;
    pose.pitch = 90;
    phone.Motion().SetPose(pose);
    Step();
    EXPECT_NEAR(glm::length(MotionSensors::Acceleration() - Vector3(0, 0, -1)), 0, 1e-4);
    EXPECT_EQ(MotionSensors::Orientation(), DeviceOrientation::FaceUp);

    Gyroscope::SetEnabled(false);
    // No frame runs after switching off, so the zero has to be there at once.
    EXPECT_EQ(Gyroscope::RotationRate(), Vector3(0)) << "a switched-off gyroscope reads at rest";
}

TEST(PlatformThreadTest, RunsCallsInOrderOffTheCallingThread) {
    std::vector<int> order;
    std::thread::id ran;
    {
        PlatformThread thread;
        for (int i = 0; i < 5; ++i) {
            // `i` is copied because the call may run after the loop has moved on. The vector is
            // read without a lock below, which relies on the thread's destructor, at the end of
            // the block, finishing the queued calls.
            thread.Run([&, i] {
                order.push_back(i);
                ran = std::this_thread::get_id();
            });
        }
    }
    EXPECT_THAT(order, ::testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_NE(ran, std::this_thread::get_id());
}

} // namespace
} // namespace korvel::testing
