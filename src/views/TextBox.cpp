/*
 * Shows a text on a world-space canvas below the view's object. LoadContent builds the display at
 * once, or first lets FetchText replace the content's text with the body found at TextUrl; both
 * ways end in CreateDisplayMesh and then ContentLoaded. In edit mode UpdateLooks reads the content
 * again every 0.1 s and calls the same CreateDisplayMesh, which normally makes its objects once
 * and after that only updates the label.
 */
#include "views/TextBox.h"

#include "base/Log.h"
#include "client/Config.h"
#include "client/models/ContentTypes.h"
#include "engine/gui/core/Canvas.h"
#include "engine/gui/core/RectTransform.h"
#include "engine/gui/graphics/Label.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/Http.h"
#include "views/MediaAddress.h"

namespace Korvel {

using namespace korvel;
namespace Models = KorvelLibrary::Models;

namespace {

/// The app's text font; the engine's default face when it is not installed.
std::shared_ptr<Font> AppFont() {
    auto font = Resources::Load<Font>(Config::UIFontTTF);
    return font ? *font : nullptr;
}

} // namespace

void TextBox::SetProperties() {
    // Cleared even when the content is of another type; in that case the other fields keep their
    // earlier values.
    ThumbnailURL.clear();
    const auto* content = dynamic_cast<const KorvelLibrary::Models::ContentTypes::TextBox*>(Content.get());
    if (!content) {
        return;
    }
    Width = content->Width;
    Height = content->Height;
    FontFace = content->FontFace.value_or("");
    TextUrl = content->TextUrl.value_or("");
    FontSize = content->FontSize;
    FontColor = content->FontColor ? korvel::Color{content->FontColor->Red, content->FontColor->Green,
                                                   content->FontColor->Blue, content->FontColor->Alpha}
                                   : korvel::Color::White();
    Text = content->Text.value_or("");
}

void TextBox::LoadContent() {
    if (TextUrl.empty()) {
        CreateDisplayMesh();
        ContentLoaded(true);
        return;
    }
    StartTask(FetchText());
}

Task TextBox::FetchText() {
    if (!MediaAddress::IsWebAddress(TextUrl)) {
        Log::Warning("Text not loaded: {} is no web address", TextUrl);
    } else {
        HttpRequest request;
        request.url = TextUrl;
        // The task holds the transfer for as long as it uses the response, which is read through a
        // reference.
        const std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));
        auto answered = WaitUntilDone(transfer);
        co_await answered;
        const HttpResponse& response = transfer->Response();
        if (response.Succeeded()) {
            Text = response.body;
        } else {
            // The content's own text is shown instead.
            Log::Warning("Text of {} not loaded: {}", TextUrl, response.ErrorText());
        }
    }
    // Reached after a failure too, so a bad address or an HTTP error still ends the load.
    CreateDisplayMesh();
    ContentLoaded(true);
}

void TextBox::CreateDisplayMesh() {
    // Later calls skip this block while the canvas exists, which lets UpdateLooks call the method
    // repeatedly without stacking up canvases.
    if (!c) {
        GameObject* canvasObject = GetScene().CreateObject("Canvas (ContentType TextBox)", &transform());
        canvasContainer = canvasObject;
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->RenderMode = CanvasRenderMode::WorldSpace;
        c = canvas;
        GameObject* textObject = GetScene().CreateObject("Text", &canvasObject->transform());
        tBoxContainer = textObject;
        textObj = textObject->AddComponent<Label>();
        // Lying in the target's plane, facing up; 400 canvas units to one unit of the view.
        canvasObject->transform().SetLocalPosition({0, 0, 0});
        // A quarter turn about X lays the upright canvas into the XZ plane. With the scale below,
        // a Width of 200 becomes 0.5 units.
        canvasObject->transform().SetLocalEulerAngles({90, 0, 0});
        canvasObject->transform().SetLocalScale(Vector3(0.0025f));
        UpdateGOTransform();
    }
    if (!textObj) {
        return; // its object was taken away from under the canvas
    }
    Label& label = *textObj;
    label.SetText(Text);
    label.Color = FontColor;
    label.Font = AppFont();
    label.FontSize = FontSize;
    label.rectTransform().SetSizeDelta({static_cast<float>(Width), static_cast<float>(Height)});
}

void TextBox::SetEditMode(bool isOn) {
    // Taken before the base call changes editMode, so a repeated true does not start a second
    // loop.
    const bool wasOn = editMode;
    AbstractView::SetEditMode(isOn);
    if (isOn && !wasOn) {
        StartTask(UpdateLooks());
    }
}

Task TextBox::UpdateLooks() {
    while (editMode) {
        auto pause = WaitSeconds(0.1);
        co_await pause;
        SetProperties();
        CreateDisplayMesh();
    }
}

} // namespace Korvel
