/*
 * Draws the two DeviceNet data areas as grids of numbered byte cells, coloured by which checked
 * table file uses each byte, with a legend below. Set_Areas stores the areas and resizes the
 * widget. Layout rests on Area_Top, which stacks each area's title, rows and gap; Cell_Rect and
 * Byte_At use the same arithmetic to map between byte numbers and pixels. Moving the mouse reports
 * the uses of the byte under it through On_Hover, a left click hands one use to On_Click, and the
 * tool tip shows the same text as the hover.
 */
#include "gui/check/devicenet_map_view.h"

#include <array>
#include <string_view>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include "gui/check/findings_view.h"
#include "gui/common/qt_text.h"

namespace zvz {

namespace {
constexpr int Margin = 8;
// Pixel sizes shared by painting, hit testing and sizeHint, which must all agree.
constexpr int Cell_Width = 24;
constexpr int Cell_Height = 18;
constexpr int Title_Height = 22;
constexpr int Area_Gap = 12;
constexpr int Legend_Height = 24;

const QColor Conflict_Color(224, 64, 64);
// One colour per table file, in the order the check reads them: SDO server, SDO client, PDO.
const QColor File_Colors[] = {QColor(158, 203, 255), QColor(168, 224, 160), QColor(255, 200, 128)};
constexpr Text_Id File_Texts[] = {Text_Id::Map_SDO_Server, Text_Id::Map_SDO_Client, Text_Id::Map_PDO};

// Gives the schema's index in Checked_Schemas, which picks the entry in File_Colors; a schema that
// is not found gives the list's size.
int File_Of(const Row_Ref& r)
{
    const auto& schemas = Checked_Schemas();
    return static_cast<int>(std::find(schemas.begin(), schemas.end(), r.Schema) - schemas.begin());
}

int Lines_Of(const Data_Area& a)
{
    // Rows an area needs, rounded up: with B bytes per line, a size of B + 1 takes 2 rows and a
    // size of 0 takes none.
    return (a.Size + DeviceNet_Map_View::Bytes_Per_Line - 1) / DeviceNet_Map_View::Bytes_Per_Line;
}
} // namespace

DeviceNet_Map_View::DeviceNet_Map_View(QWidget* parent) : QWidget(parent)
{
    setObjectName("DeviceNet_Map");
    setMouseTracking(true);
    // paintEvent fills its whole region itself, so Qt does not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DeviceNet_Map_View::Set_Areas(const std::array<Data_Area, 2>& areas)
{
    Areas_ = areas;
    // The minimum size follows the new row counts, so the widget is never shrunk below its
    // content.
    setMinimumSize(sizeHint());
    updateGeometry();
    update();
}

int DeviceNet_Map_View::Area_Top(int area) const
{
    int top = Margin;
    // Each earlier area adds its title, its rows and the gap. Example: with area 0 taking 3 rows,
    // area 1 starts at 8 + 22 + 3*18 + 12 = 96.
    for (int a = 0; a < area; ++a)
        top += Title_Height + Lines_Of(Areas_[static_cast<std::size_t>(a)]) * Cell_Height + Area_Gap;
    return top;
}

int DeviceNet_Map_View::Legend_Top() const
{
    // The legend sits where a third area would start, right below area 1.
    return Area_Top(2);
}

QSize DeviceNet_Map_View::sizeHint() const
{
    // Width is the grid plus both margins, 2*8 + Bytes_Per_Line*24; height ends one margin below
    // the legend.
    return {2 * Margin + Bytes_Per_Line * Cell_Width, Legend_Top() + Legend_Height + Margin};
}

QRect DeviceNet_Map_View::Cell_Rect(int area, int byte) const
{
    return {Margin + (byte % Bytes_Per_Line) * Cell_Width,
            Area_Top(area) + Title_Height + (byte / Bytes_Per_Line) * Cell_Height, Cell_Width, Cell_Height};
}

std::optional<std::pair<int, int>> DeviceNet_Map_View::Byte_At(const QPoint& point) const
{
    // Each area is tried from the top of its grid; an x beyond the last column is skipped, and a y
    // past the area's rows gives a byte at or above Size, which is rejected. Example: 30 pixels
    // right of the margin and 20 below the grid top is row 1, column 1, so byte Bytes_Per_Line +
    // 1.
    for (int a = 0; a < 2; ++a) {
        const int top = Area_Top(a) + Title_Height;
        const int x = point.x() - Margin, y = point.y() - top;
        if (x < 0 || y < 0 || x >= Bytes_Per_Line * Cell_Width)
            continue;
        const int byte = (y / Cell_Height) * Bytes_Per_Line + x / Cell_Width;
        if (byte < Areas_[static_cast<std::size_t>(a)].Size)
            return std::make_pair(a, byte);
    }
    return std::nullopt;
}

QColor DeviceNet_Map_View::Cell_Color(int area, int byte) const
{
    const Data_Area& a = Areas_[static_cast<std::size_t>(area)];
    const auto uses = a.Uses_Of(byte);
    // A conflict outranks the file colour; otherwise the first use decides, so a byte used by
    // several files shows the first file's colour.
    if (a.Conflict(byte))
        return Conflict_Color;
    if (uses.empty())
        return palette().color(QPalette::Base);
    return File_Colors[File_Of(uses.front().Where)];
}

QString DeviceNet_Map_View::Uses_Text(int area, int byte) const
{
    const Data_Area& a = Areas_[static_cast<std::size_t>(area)];
    const auto uses = a.Uses_Of(byte);
    const std::string byte_text = std::to_string(byte);
    // The byte number and area name fill the heading's placeholders; each use then adds one line
    // with its place, row and mnemonic.
    const std::array<std::string_view, 2> args = {byte_text, a.Name};
    if (uses.empty())
        return Q(Format_Text(Str(Text_Id::Map_Byte_Unused), args));
    QString text = Q(Format_Text(Str(Text_Id::Map_Byte), args));
    for (const Byte_Use& u : uses)
        text +=
            "\n" +
            Q(Format_Text(Str(Text_Id::Check_Row_Reference), {U(Place_Text(u.Where)), std::to_string(u.Where.Row)})) +
            ": " + Q(a.Mnemonic_Of(u));
    return text;
}

void DeviceNet_Map_View::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Needed because the widget is marked opaque and nothing else clears the region.
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    QFont small = font();
    // Byte numbers are drawn at three quarters of the font size to fit inside the cells.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    const QColor grid_line = palette().color(QPalette::Mid);
    for (int a = 0; a < 2; ++a) {
        const Data_Area& area = Areas_[static_cast<std::size_t>(a)];
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(
            QRect(Margin, Area_Top(a), Bytes_Per_Line * Cell_Width, Title_Height), Qt::AlignLeft | Qt::AlignVCenter,
            Q(Format_Text(Str(a == 0 ? Text_Id::Map_In_Area : Text_Id::Map_Out_Area), {std::to_string(area.Size)})));
        p.setFont(small);
        for (int b = 0; b < area.Size; ++b) {
            const QRect cell = Cell_Rect(a, b);
            // Only cells touching the repaint region are drawn.
            if (!cell.intersects(event->rect()))
                continue;
            p.fillRect(cell, Cell_Color(a, b));
            if (area.Shared(b))
                p.fillRect(cell, QBrush(palette().color(QPalette::Dark), Qt::BDiagPattern));
            p.setPen(grid_line);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            // White numbers stand out on the red conflict fill.
            p.setPen(area.Conflict(b) ? Qt::white : palette().color(QPalette::Text));
            p.drawText(cell, Qt::AlignCenter, QString::number(b));
        }
    }

    // The legend: the three files, shared, conflict, unused.
    p.setFont(font());
    const int top = Legend_Top();
    int x = Margin;
    // Each entry moves x on by the box, the text width and a gap, so all six entries sit in one
    // row that does not wrap.
    const auto swatch = [&](const QColor& color, Qt::BrushStyle hatch, const QString& text) {
        const QRect box(x, top + 4, 16, 14);
        p.fillRect(box, color);
        if (hatch != Qt::NoBrush)
            p.fillRect(box, QBrush(palette().color(QPalette::Dark), hatch));
        p.setPen(grid_line);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        const int width = p.fontMetrics().horizontalAdvance(text);
        p.drawText(QRect(x + 22, top, width + 4, Legend_Height), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 22 + width + 18;
    };
    for (int f = 0; f < 3; ++f)
        swatch(File_Colors[f], Qt::NoBrush, S(File_Texts[f]));
    swatch(palette().color(QPalette::Base), Qt::BDiagPattern, S(Text_Id::Map_Shared));
    swatch(Conflict_Color, Qt::NoBrush, S(Text_Id::Map_Conflict));
    swatch(palette().color(QPalette::Base), Qt::NoBrush, S(Text_Id::Map_Unused));
}

void DeviceNet_Map_View::mouseMoveEvent(QMouseEvent* event)
{
    const auto at = Byte_At(event->position().toPoint());
    if (On_Hover)
        On_Hover(at ? Uses_Text(at->first, at->second) : QString());
    // The hand cursor shows only over bytes that have a use, the ones a click acts on.
    setCursor(at && !Areas_[static_cast<std::size_t>(at->first)].Uses_Of(at->second).empty() ? Qt::PointingHandCursor
                                                                                             : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void DeviceNet_Map_View::mousePressEvent(QMouseEvent* event)
{
    const auto at = Byte_At(event->position().toPoint());
    // Only a left click on a used byte is taken; every other press goes to the base class.
    if (event->button() == Qt::LeftButton && at && On_Click) {
        const auto uses = Areas_[static_cast<std::size_t>(at->first)].Uses_Of(at->second);
        if (!uses.empty()) {
            // A conflict is mended at its second use, as the findings point there.
            On_Click(uses[Areas_[static_cast<std::size_t>(at->first)].Conflict(at->second) ? 1 : 0]);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void DeviceNet_Map_View::leaveEvent(QEvent* event)
{
    // No byte is under the mouse once it leaves, so the hover text is cleared.
    if (On_Hover)
        On_Hover(QString());
    QWidget::leaveEvent(event);
}

bool DeviceNet_Map_View::event(QEvent* event)
{
    // Every tool-tip event is consumed here, so the base class never shows its own tip; passing
    // the cell rectangle hides the tip once the mouse leaves that cell.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto at = Byte_At(help->pos()))
            // Mnemonics come from the files: shown as plain text.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(Uses_Text(at->first, at->second)), this,
                               Cell_Rect(at->first, at->second));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace zvz
