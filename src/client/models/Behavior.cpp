#include "client/models/Behavior.h"

namespace KorvelLibrary::Models {

Ref<BehaviorArgument> BehaviorArgument::Clone() const {
    return std::make_shared<BehaviorArgument>(*this);
}

Ref<Behavior> Behavior::Clone() const {
    auto copy = std::make_shared<Behavior>();
    copy->Name = Name;
    copy->Arguments = CloneEach(Arguments);
    return copy;
}

Ref<ShaderArgument> ShaderArgument::Clone() const {
    return std::make_shared<ShaderArgument>(*this);
}

Ref<Shader> Shader::Clone() const {
    auto copy = std::make_shared<Shader>();
    copy->Name = Name;
    copy->Arguments = CloneEach(Arguments);
    return copy;
}

} // namespace KorvelLibrary::Models
