#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Properties.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>

namespace korvel {
class Texture;
}

namespace Korvel {

/// A flat placeholder on a target, a unit quad whose picture tells what is going on: content being
/// prepared, a target without an identifier, a cloud marker, or a picture of the target. Hidden
/// until told what to show. The three pictures come with the template that carries it.
class TriggerView final : public korvel::Component {
public:
    static void Describe(korvel::Properties<TriggerView>& properties);

    std::shared_ptr<korvel::Texture> PREPARING_CONTENT_TEXTURE;
    std::shared_ptr<korvel::Texture> INVALID_TARGET_TEXTURE;
    std::shared_ptr<korvel::Texture> CLOUDMARK;

    /// Shows "preparing content", or "invalid target" when `url` is empty; downloads nothing.
    void LoadTexture(const std::string& url);
    void SetAsCloudmark();
    /// Downloads the picture at `url` and shows it; a failed download leaves the view as it was.
    void LoadTextureFromUrl(const std::string& url);
    /// Shows `texture` with its longer side one unit long.
    void setTexture(const std::shared_ptr<korvel::Texture>& texture);

protected:
    void OnStart() override;

private:
    void show(const std::shared_ptr<korvel::Texture>& texture);
    korvel::Task download(std::string url);
};

} // namespace Korvel
