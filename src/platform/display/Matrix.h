#pragma once

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool contains(Point p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    bool isEmpty() const { return xMax < xMin || yMax < yMin; }
    // Grows to take in the other bounds.
    void include(const Bounds& o) {
        xMin = o.xMin < xMin ? o.xMin : xMin;
        yMin = o.yMin < yMin ? o.yMin : yMin;
        xMax = o.xMax > xMax ? o.xMax : xMax;
        yMax = o.yMax > yMax ? o.yMax : yMax;
    }
    static Bounds at(Point p) { return {p.x, p.y, p.x, p.y}; }
};

// 2D affine transform [a c tx; b d ty; 0 0 1], mapping local to parent coordinates.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double degrees);  // clockwise on screen, since y points down

    // This after m. Here, where every caller can inline it: the content queries
    // make a few for each object up the tree.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool invertible() const;
    Matrix inverse() const;
};

}  // namespace platform
