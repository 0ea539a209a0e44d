#pragma once
// The DeviceNet data areas as grids of byte cells, 32 a line: each cell coloured by the file of
// the table that uses it, a byte taken by more than one row hatched, a byte filled by more than
// one use red, an unused byte plain. Pointing at a byte lists its rows; a click asks for its row.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "core/editors/project_check.h"

namespace zvz {

class DeviceNet_Map_View : public QWidget {
    Q_OBJECT
public:
    static constexpr int Bytes_Per_Line = 32;

    explicit DeviceNet_Map_View(QWidget* parent = nullptr);

    void Set_Areas(const std::array<Data_Area, 2>& areas);
    const std::array<Data_Area, 2>& Areas() const { return Areas_; }

    // Where a byte's cell lies; the area and byte under a point.
    QRect Cell_Rect(int area, int byte) const;
    std::optional<std::pair<int, int>> Byte_At(const QPoint& point) const;
    // The fill of a byte's cell.
    QColor Cell_Color(int area, int byte) const;
    // The rows of a byte, one line each (table, row, mnemonic), under a heading.
    QString Uses_Text(int area, int byte) const;

    QSize sizeHint() const override;

    // Called with the text of the byte pointed at (empty when the pointer leaves the bytes).
    std::function<void(const QString&)> On_Hover;
    // Called with the first use of a clicked byte.
    std::function<void(const Byte_Use&)> On_Click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int Area_Top(int area) const;
    int Legend_Top() const;

    std::array<Data_Area, 2> Areas_;
};

} // namespace zvz
