/*
 * Keeps a row of colour cells with the newest colour first and stores it in the settings.
 * SetCellCount has to run first, since it creates the cells that the other methods fill and read.
 * The first cells, as many as filled says, are in use; PushColor moves or inserts a colour at the
 * front, and Load and Save exchange the row with a stored list that may be longer than it.
 */
#include "gui/RecentColors.h"

#include "core/Settings.h"
#include "gui/ColorSwatches.h"
#include "gui/GuiImages.h"
#include "gui/styles/StyleInterface.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <vector>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// The group the row's keys live in.
SettingsGroupRW RowGroup(const SettingsGroupRO& group)
{
    // A group without a name leads to the common list; this is how several rows come to share
    // their colours.
    if (group.name().isEmpty())
        return SettingsGroupRW(group, QStringLiteral("Gradient/RecentColors"));
    return SettingsGroupRW(group, QString());
}

// An entry may be empty and still hold its place in the row; its colour counts only when empty is
// false.
struct Stored
{
    bool empty = true;
    ColorExchange color;
};

std::vector<Stored> ReadStored(const SettingsGroupRO& row, int limit)
{
    std::vector<Stored> out;
    // The clamp turns a negative or oversized stored count into a usable one.
    const int count = std::clamp(row.value(QStringLiteral("Count"), 0).toInt(), 0, limit);
    const ColorExchange zero(2);
    for (int i = 0; i < count; ++i) {
        const SettingsGroupRO point(row, QStringLiteral("Point_%1").arg(i));
        Stored s;
        s.empty = point.value(QStringLiteral("Empty"), false).toBool();
        if (!s.empty)
            s.color = ColorExchange::Load(point, "Color", zero);
        out.push_back(s);
    }
    return out;
}

// Rows never hold more than this; a stored count beyond it is damage.
constexpr int kMaxStored = 256;

} // namespace

RecentColors::RecentColors(QWidget* parent) : QWidget(parent) {}

void RecentColors::SetCellCount(int n)
{
    // The row is built once; later calls leave the cell count as it is.
    if (layout() || n <= 0)
        return;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setCursor(EyedropperCursor());
    frame = new QWidget(this);
    frame->setMaximumSize(145, 17);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(1);
    // The black background shows through the one-pixel margins and gaps as grid lines around the
    // cells.
    QPalette black = frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    frame->setPalette(black);
    frame->setAutoFillBackground(true);
    const QColor secondary = Style::StyleColor(11, QColor());
    for (int i = 0; i < n; ++i) {
        auto* cell = new ColorWidget(this);
        QPalette grey = cell->palette();
        grey.setColor(QPalette::Window, QColor(180, 180, 180));
        cell->setPalette(grey);
        cell->setAutoFillBackground(true);
        ColorWidget::Frame f;
        f.color = secondary;
        f.width = 0;
        f.radius = 0;
        f.bevel = false;
        f.innerLine = false;
        cell->setColorValue(f);
        cell->id = i + 1;
        cell->clickMode = 2;
        cell->setFixedSize(15, 15);
        frameLayout->addWidget(cell);
        connect(cell, &ColorWidget::colorSelected, this, &RecentColors::ColorSelected);
        cells.append(cell);
    }
    frame->installEventFilter(this);
    row->addWidget(frame);
}

bool RecentColors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frame && event->type() == QEvent::Resize && !cells.isEmpty()) {
        const QSize cell = cells.first()->size();
        frame->setMaximumHeight(cell.height() + 2);
        // Each cell brings one pixel of gap, plus one for the outer edge: eight cells of 15 pixels
        // give 16 * 8 + 1 = 129.
        frame->setMaximumWidth((cell.width() + 1) * cells.size() + 1);
        if (frame->layout()) {
            frame->layout()->setContentsMargins(1, 1, 1, 1);
            frame->layout()->setSpacing(1);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RecentColors::PushColor(ColorExchange c)
{
    const int n = cells.size();
    if (n == 0)
        return;
    // A colour already in front changes nothing, so the row is not marked as modified.
    if (filled > 0 && c.IsEqual(cells[0]->color(), true))
        return;
    modified = true;
    // k is the cell the shift ends at: the next unused one, or the last one of a full row, whose
    // colour drops out. An empty cell or an equal colour further forward is used up instead.
    // Pushing C onto A, B, C gives k = 2 and the row C, A, B.
    int k = std::min(filled, n - 1);
    for (int i = 0; i < filled; ++i) {
        if (cells[i]->isEmpty() || c.IsEqual(cells[i]->color(), true)) {
            k = i;
            break;
        }
    }
    for (int i = k; i >= 1; --i)
        if (!cells[i - 1]->isEmpty())
            cells[i]->setColor(cells[i - 1]->color());
    cells[0]->setColor(c);
    // Only a push into an unused cell lengthens the row; in a full row k is n - 1 and the count
    // stays.
    if (k == filled)
        filled = std::min(n, filled + 1);
}

void RecentColors::Load(const SettingsGroupRO& group)
{
    const SettingsGroupRW row = RowGroup(group);
    // Reads no more entries than there are cells; Save carries the remaining stored ones over.
    const std::vector<Stored> stored = ReadStored(row, cells.size());
    filled = int(stored.size());
    for (int i = 0; i < filled; ++i) {
        if (stored[size_t(i)].empty)
            cells[i]->clearColor();
        else
            cells[i]->setColor(stored[size_t(i)].color);
    }
}

void RecentColors::Save(SettingsGroupRW& group)
{
    SettingsGroupRW row = RowGroup(group);
    // This row's colours first, then the colours a longer row stored behind
    // them (without repeats), so that a short row never shortens the shared
    // list.
    std::vector<Stored> merged;
    for (int i = 0; i < filled && i < cells.size(); ++i) {
        Stored s;
        s.empty = cells[i]->isEmpty();
        s.color = cells[i]->color();
        merged.push_back(s);
    }
    const std::vector<Stored> before = ReadStored(row, kMaxStored);
    for (const Stored& s : before) {
        // Filling up stops at the old length. A row X, A saved over A, B, C, D becomes X, A, B, C:
        // the repeated A is skipped and D falls off.
        if (int(merged.size()) >= int(before.size()))
            break;
        if (s.empty)
            continue;
        const bool repeat = std::any_of(merged.begin(), merged.end(),
                                        [&s](const Stored& m) { return !m.empty && m.color.IsEqual(s.color, true); });
        if (!repeat)
            merged.push_back(s);
    }
    // ReadStored goes by this count, so entries left over from a longer list are ignored.
    row.setValue(QStringLiteral("Count"), int(merged.size()));
    for (size_t i = 0; i < merged.size(); ++i) {
        SettingsGroupRW point(row, QStringLiteral("Point_%1").arg(i));
        point.setValue(QStringLiteral("Empty"), merged[i].empty);
        if (!merged[i].empty)
            merged[i].color.Save(point, "Color");
    }
    modified = false;
}

} // namespace Zorpa::GUI
