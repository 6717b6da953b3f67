/*
 * Converts between glm's column-first matrices and the record's row-first form, and fills a stroke
 * record from the brush's values.
 */
#include "contracts/records/FloatBrushDrawing.h"

namespace Korvel {

SerializableMatrix::SerializableMatrix(const glm::mat4& matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // glm indexes the column first, so the indices swap: a translation's x, matrix[3][0],
            // lands in Matrix[0][3].
            Matrix[row][column] = matrix[column][row];
        }
    }
}

glm::mat4 SerializableMatrix::ToMatrix4x4() const {
    glm::mat4 matrix(0.f);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            matrix[column][row] = Matrix[row][column];
        }
    }
    return matrix;
}

// color.a is dropped. The vector is moved in, but its sections stay shared with other holders.
FloatBrushStroke::FloatBrushStroke(const glm::vec4& color, float brushSize, int brushType, float metallic,
                                   float smoothness, const glm::vec3& localPosition,
                                   const glm::vec3& localEulers,
                                   std::vector<std::shared_ptr<FloatBrushSection>> sections)
    : Red(color.r), Green(color.g), Blue(color.b), BrushSize(brushSize), BrushType(brushType),
      BrushMetallic(metallic), BrushSmoothness(smoothness), Sections(std::move(sections)),
      LocalPosition(localPosition), LocalEulers(localEulers) {}

} // namespace Korvel
