#include "engine/ar/Targets.h"

#include "engine/ar/Dataset.h"

namespace korvel {

void TrackableTarget::Describe(Properties<TrackableTarget>& properties) {
    properties.Field("DatasetName", &TrackableTarget::DatasetName);
    properties.Field("TargetName", &TrackableTarget::TargetName);
}

bool TrackableTarget::BelongsTo(const Dataset& dataset) const {
    return dataset.Name() == DatasetName && dataset.Has(TargetName);
}

void TrackableTarget::SetStatus(TrackingStatus next) {
    if (next == status) {
        return;
    }
    const StatusChange change{status, next};
    status = next;
    StatusChanged.Raise(change);
}

void ImageTarget::Describe(Properties<ImageTarget>& properties) {
    properties.Field("DatasetName", &ImageTarget::DatasetName);
    properties.Field("TargetName", &ImageTarget::TargetName);
    properties.Field("Size", &ImageTarget::Size);
}

void CylinderTarget::Describe(Properties<CylinderTarget>& properties) {
    properties.Field("DatasetName", &CylinderTarget::DatasetName);
    properties.Field("TargetName", &CylinderTarget::TargetName);
    properties.Field("SideLength", &CylinderTarget::SideLength);
    properties.Field("TopDiameter", &CylinderTarget::TopDiameter);
    properties.Field("BottomDiameter", &CylinderTarget::BottomDiameter);
}

void MarkerTarget::Describe(Properties<MarkerTarget>& properties) {
    properties.Field("DatasetName", &MarkerTarget::DatasetName);
    properties.Field("TargetName", &MarkerTarget::TargetName);
    properties.Field("Width", &MarkerTarget::Width);
}

} // namespace korvel
