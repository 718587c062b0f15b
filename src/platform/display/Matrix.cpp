/*
 * Builds rotations and inverts affine transforms.
 */
#include "platform/display/Matrix.h"

#include <cmath>
#include <numbers>

namespace platform {

Matrix Matrix::rotation(double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

bool Matrix::invertible() const {
    return std::abs(a * d - b * c) > 1e-12;
}

// Divides by the determinant, so the matrix must pass invertible() first; a zero scale fails it.
Matrix Matrix::inverse() const {
    const double det = a * d - b * c;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one, negated, taken through the inverted linear part.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace platform
