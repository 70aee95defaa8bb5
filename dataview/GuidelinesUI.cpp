/*
 * Keeps three views of the guides in step: the model's list, the list widget, and edited_, the
 * guide in the number boxes. Row i of the widget stands for guide i of the model, so adding,
 * changing and deleting touch both. Picking a row loads edited_; typing changes edited_ and
 * searches for an equal row, and the buttons follow from the result. Where the code itself moves
 * the list or fills the boxes, signal blockers keep that from running the slots again. Popup has
 * to come first: it builds the form and takes the copy of the guides that on_hide compares with.
 */
#include "dataview/GuidelinesUI.h"

#include "dataview/Guidelines.h"
#include "gui/PopupDialog.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::DataView {

namespace {

// Far below 0.01, the smallest step of the boxes' two decimals: rounding noise counts as equal,
// while 100 and 100.01 stay different guides.
constexpr double kEps = 1e-6;

QString Tr(const char* text) { return QCoreApplication::translate("GuidelinesUIClass", text); }

bool SameGuide(const Guideline& a, const Guideline& b)
{
    // Only position and angle count. The segment x1, y1, x2, y2 is derived from the visible
    // rectangle, so a scrolled view must not read as an edited guide.
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps &&
           std::fabs(double(a.angle) - double(b.angle)) <= kEps;
}

bool SameList(const GuideList& a, const GuideList& b)
{
    // Guides are compared row by row, so deleting the first of two guides and adding it again
    // counts as a change: it now stands last.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!SameGuide(a[i], b[i]))
            return false;
    return true;
}

// A guide icon of our own: a line through a small frame, vertical,
// horizontal or slanted, in the palette's text colour.
QIcon GuideIcon(int kind)
{
    QIcon icon;
    // At style scale 1 the form asks for 20 (beside the boxes) and 29 (in the list); 40 and 58
    // give the same at scale 2 without enlarging.
    for (int size : {20, 29, 40, 58}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fg = QApplication::palette().color(QPalette::Text);
        QColor frame = fg;
        frame.setAlpha(90);
        const double m = size * 0.15;
        p.setPen(QPen(frame, std::max(1.0, size / 20.0)));
        p.drawRect(QRectF(m, m, size - 2 * m, size - 2 * m));
        // Only the frame uses the text colour, faded to alpha 90; the guide itself has a fixed
        // blue so that it stands out in light and dark palettes.
        p.setPen(QPen(QColor(0, 170, 220), std::max(1.5, size / 12.0)));
        if (kind == 1)
            p.drawLine(QPointF(size / 2.0, 1), QPointF(size / 2.0, size - 1));
        else if (kind == 0)
            p.drawLine(QPointF(1, size / 2.0), QPointF(size - 1, size / 2.0));
        else
            p.drawLine(QPointF(2, size - 2), QPointF(size - 2, 2));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

GuidelinesUI::GuidelinesUI(QObject* parent) : QObject(parent) {}

GuidelinesUI::~GuidelinesUI()
{
    // The dialog's parent is the widget given to Popup, not this object, so it has to be deleted
    // here. The QPointer is null if that parent took it along.
    if (dialog_)
        delete dialog_.data();
}

void GuidelinesUI::makeIcons()
{
    iconX_ = GuideIcon(1);
    iconY_ = GuideIcon(0);
    iconA_ = GuideIcon(2);
}

void GuidelinesUI::buildForm()
{
    const double s = Style::CurrentStyleScale();
    // Made without a parent; adding it to the dialog's layout in Popup hands it to the dialog.
    container_ = new QWidget;
    container_->setObjectName("GuidelinesUIClass");
    container_->resize(248, 319);
    container_->setMinimumSize(220, 100);
    auto* outer = new QVBoxLayout(container_);
    group_ = new QGroupBox(container_);
    auto* g = new QVBoxLayout(group_);
    list_ = new QListWidget(group_);
    list_->setObjectName("listGuides");
    list_->setMinimumHeight(180);
    list_->setIconSize(QSize(int(29 * s), int(29 * s)));
    g->addWidget(list_);
    auto* row = new QHBoxLayout;
    add_ = new QPushButton(group_);
    add_->setObjectName("buttonAdd");
    change_ = new QPushButton(group_);
    change_->setObjectName("buttonChange");
    remove_ = new QPushButton(group_);
    remove_->setObjectName("buttonRemove");
    row->addWidget(add_);
    row->addWidget(change_);
    row->addWidget(remove_);
    g->addLayout(row);
    auto* grid = new QGridLayout;
    auto makeBox = [&](const char* name, double lo, double hi) {
        auto* b = new ::ZorpaSpinBoxDbl(group_);
        b->setObjectName(name);
        b->setDecimals(2);
        b->setMinimum(lo);
        b->setMaximum(hi);
        return b;
    };
    boxX_ = makeBox("spinX", -999999, 999999);
    boxY_ = makeBox("spinY", -999999, 999999);
    boxA_ = makeBox("spinAngle", -180, 180);
    picX_ = new QLabel(group_);
    picY_ = new QLabel(group_);
    picA_ = new QLabel(group_);
    labelX_ = new QLabel(group_);
    labelY_ = new QLabel(group_);
    labelA_ = new QLabel(group_);
    QLabel* pics[] = {picX_, picY_, picA_};
    QLabel* labels[] = {labelX_, labelY_, labelA_};
    ::ZorpaSpinBoxDbl* boxes[] = {boxX_, boxY_, boxA_};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(pics[i], i, 0);
        grid->addWidget(labels[i], i, 1);
        grid->addWidget(boxes[i], i, 2);
    }
    g->addLayout(grid);
    outer->addWidget(group_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, container_);
    outer->addWidget(buttons_);
}

void GuidelinesUI::retranslate()
{
    // The form's widgets are raw pointers that die with the container. Its QPointer turns null
    // then, which makes it the test for whether they may be used.
    if (!container_)
        return;
    group_->setTitle(Tr("Guidelines"));
    add_->setText(Tr("Add"));
    change_->setText(Tr("Change"));
    remove_->setText(Tr("Remove"));
    labelX_->setText(Tr("X"));
    labelY_->setText(Tr("Y"));
    labelA_->setText(Tr("Angle"));
}

void GuidelinesUI::fillItem(QListWidgetItem* item, const Guideline& g) const
{
    // Classify gives 1 for a vertical guide, 0 for a horizontal one and another value for a
    // slanted one. An upright guide needs only its X, a level one only its Y.
    switch (g.Classify()) {
    case 1:
        item->setIcon(iconX_);
        item->setText(QString::number(g.x, 'f', 1));
        break;
    case 0:
        item->setIcon(iconY_);
        item->setText(QString::number(g.y, 'f', 1));
        break;
    default:
        item->setIcon(iconA_);
        // A slanted guide through (12, 30) at 45 degrees reads "12.0x30.0 : 45.00°".
        item->setText(QStringLiteral("%1x%2 : %3\u00B0")
                          .arg(QString::number(g.x, 'f', 1), QString::number(g.y, 'f', 1),
                               QString::number(double(g.angle), 'f', 2)));
        break;
    }
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GuidelinesUI::refill()
{
    // Without the blocker, clearing and filling would send currentRowChanged and load guides into
    // the boxes midway.
    const QSignalBlocker block(list_);
    list_->clear();
    if (model_)
        for (const Guideline& g : model_->GetGuides()) {
            auto* item = new QListWidgetItem(list_);
            fillItem(item, g);
        }
    list_->clearSelection();
    list_->setCurrentRow(-1);
}

void GuidelinesUI::Popup(QWidget* parent, const QPoint& globalPos, Guidelines* model)
{
    model_ = model;
    // A copy by value, taken before any edit: on_hide compares with it and puts it back on Cancel.
    saved_ = model ? model->GetGuides() : GuideList();
    stepName_.clear();
    // The form is kept between popups and built again only when the dialog or its content was
    // destroyed, for instance together with an earlier parent.
    const bool first = !dialog_ || !container_;
    if (first) {
        if (dialog_)
            delete dialog_.data();
        dialog_ = new GUI::PopupDialog(parent, 1);
        dialog_->draggable = true;
        auto* lay = new QVBoxLayout(dialog_);
        lay->setContentsMargins(3, 3, 7, 7);
        lay->setSpacing(2);
        buildForm();
        lay->addWidget(container_);
        makeIcons();
        retranslate();
        // Connected only when the form is built; connecting at each popup would run every slot
        // several times per signal.
        connect(boxX_, &::ZorpaSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_X);
        connect(boxY_, &::ZorpaSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_Y);
        connect(boxA_, &::ZorpaSpinBoxDbl::valueChanged, this, &GuidelinesUI::on_finalized_A);
        connect(add_, &QPushButton::clicked, this, &GuidelinesUI::on_add);
        connect(change_, &QPushButton::clicked, this, &GuidelinesUI::on_change);
        connect(remove_, &QPushButton::clicked, this, &GuidelinesUI::on_del);
        connect(buttons_, &QDialogButtonBox::accepted, this, &GuidelinesUI::on_accepted);
        connect(buttons_, &QDialogButtonBox::rejected, this, &GuidelinesUI::on_rejected);
        connect(list_, &QListWidget::currentRowChanged, this, &GuidelinesUI::on_currentRowChanged);
        connect(dialog_.data(), &GUI::PopupDialog::finished, this, &GuidelinesUI::on_hide);
    } else {
        retranslate();
    }
    const double s = Style::CurrentStyleScale();
    const int px = int(20 * s);
    picX_->setPixmap(iconX_.pixmap(px, px));
    picY_->setPixmap(iconY_.pixmap(px, px));
    picA_->setPixmap(iconA_.pixmap(px, px));
    refill();
    // refill blocks the list's signals, so the boxes and buttons are reset by this direct call. -2
    // is no row: it loads a default guide.
    on_currentRowChanged(-2);
    const QRect placed = GUI::PopupDialog::PlaceOnScreen(globalPos, dialog_);
    dialog_->ShowAt(placed.isValid() ? placed.topLeft() : globalPos);
    if (!first)
        dialog_->setFixedWidth(dialog_->sizeHint().width());
}

void GuidelinesUI::PopupAt(QWidget* widget, Guidelines* model)
{
    QWidget* parent = widget;
    QPoint pos;
    if (widget) {
        pos = widget->mapToGlobal(widget->rect().bottomLeft());
    } else if (model && model->Window()) {
        parent = model->Window();
        pos = parent->mapToGlobal(QPoint(0, 0));
    }
    Popup(parent, pos, model);
}

int GuidelinesUI::selectedRow() const
{
    if (!list_)
        return -1;
    const QList<QListWidgetItem*> sel = list_->selectedItems();
    return sel.isEmpty() ? -1 : list_->row(sel.first());
}

void GuidelinesUI::showValues()
{
    // setValue would otherwise reach the on_finalized slots and overwrite edited_. For a vertical
    // guide, for example, the Y box is set to 0 while edited_.y keeps its real value.
    const QSignalBlocker bx(boxX_), by(boxY_), ba(boxA_);
    switch (edited_.Classify()) {
    case 1:
        boxX_->setEnabled(true);
        boxX_->setValue(edited_.x);
        boxY_->setEnabled(false);
        boxY_->setValue(0);
        boxX_->setFocus();
        break;
    case 0:
        boxX_->setEnabled(false);
        boxX_->setValue(0);
        boxY_->setEnabled(true);
        boxY_->setValue(edited_.y);
        boxY_->setFocus();
        break;
    default:
        boxX_->setEnabled(true);
        boxY_->setEnabled(true);
        boxX_->setValue(edited_.x);
        boxY_->setValue(edited_.y);
        boxX_->setFocus();
        break;
    }
    boxA_->setValue(double(edited_.angle));
}

void GuidelinesUI::on_currentRowChanged(int row)
{
    if (!container_)
        return;
    // Remembers which guide the boxes came from. It outlives the list selection, which
    // selectMatching clears as soon as the typed values differ.
    currentRow_ = row;
    if (row >= 0 && model_ && row < model_->GetGuides().size())
        edited_ = model_->GetGuides()[row];
    else
        edited_ = Guideline();
    showValues();
    updateButtons();
}

void GuidelinesUI::updateButtons()
{
    if (!container_)
        return;
    // Example: row 2 has X 100 and the user types 120. No row matches, so the selection goes, but
    // currentRow_ is still 2: Change is enabled to overwrite row 2, and Add to append a further
    // guide.
    const bool selected = selectedRow() >= 0;
    add_->setEnabled(!selected);
    remove_->setEnabled(selected);
    bool differs = false;
    if (!selected && currentRow_ >= 0 && model_ && currentRow_ < model_->GetGuides().size())
        differs = !SameGuide(edited_, model_->GetGuides()[currentRow_]);
    change_->setEnabled(differs);
}

void GuidelinesUI::selectMatching()
{
    if (!container_)
        return;
    int match = -1;
    if (model_) {
        const GuideList& l = model_->GetGuides();
        for (int i = 0; i < l.size() && match < 0; ++i) {
            const Guideline& g = l[i];
            // Angles are compared as numbers, so 90 and -90 do not match although both are
            // vertical.
            if (std::fabs(double(g.angle) - double(edited_.angle)) > kEps)
                continue;
            const bool sx = std::fabs(g.x - edited_.x) <= kEps, sy = std::fabs(g.y - edited_.y) <= kEps;
            // Only the coordinate that places the guide is compared: two vertical guides with the
            // same X are the same line whatever their Y. The loop ends at the first match, so
            // among duplicates the lowest row is selected.
            switch (edited_.Classify()) {
            case 1: match = sx ? i : -1; break;
            case 0: match = sy ? i : -1; break;
            default: match = (sx && sy) ? i : -1; break;
            }
        }
    }
    // Blocked so that currentRow_ stays on the guide being edited; a signal from here would reload
    // the boxes while the user types.
    const QSignalBlocker block(list_);
    list_->clearSelection();
    if (match >= 0) {
        list_->setCurrentRow(match);
        list_->item(match)->setSelected(true);
    }
    updateButtons();
}

void GuidelinesUI::on_finalized_X(double v)
{
    // Typed numbers that are not finite are refused.
    if (!std::isfinite(v))
        return;
    edited_.x = v;
    selectMatching();
}

void GuidelinesUI::on_finalized_Y(double v)
{
    if (!std::isfinite(v))
        return;
    edited_.y = v;
    selectMatching();
}

void GuidelinesUI::on_finalized_A(double v)
{
    if (!std::isfinite(v) || !container_)
        return;
    edited_.angle = float(WrapAngle180(v));
    const int kind = edited_.Classify();
    // Sets the boxes' state directly instead of calling showValues, which would move the keyboard
    // focus out of the angle box during typing.
    boxX_->setEnabled(kind != 0);
    boxY_->setEnabled(kind != 1);
    selectMatching();
}

void GuidelinesUI::setStep(const char* name)
{
    // The first action since the popup gives the step its name; a second one makes it the general
    // name, as the step then covers several edits.
    stepName_ = stepName_.isEmpty() ? QString::fromLatin1(name) : QStringLiteral("Changing Guidelines");
}

void GuidelinesUI::on_add()
{
    if (!model_ || !container_ || selectedRow() >= 0)
        return;
    if (!model_->CheckLocked(dialog_))
        return;
    const SnapView view = model_->CurrentView();
    // The coordinate that does not place the guide is set to the image centre. A slanted guide
    // left at (0, 0) goes through the centre as a whole.
    const double cx = view.imageWidth / 2, cy = view.imageHeight / 2;
    Guideline g = edited_;
    g.x1 = g.y1 = g.x2 = g.y2 = 0;
    switch (g.Classify()) {
    case 0: g.x = cx; break;
    case 1: g.y = cy; break;
    default:
        if (g.x == 0 && g.y == 0) {
            g.x = cx;
            g.y = cy;
        }
        break;
    }
    model_->GetGuides().append(g);
    // The guide was appended straight into the model's list with an empty segment. Dropping the
    // cached rectangle makes the rebuild clip it; with an unchanged view it would stay without a
    // segment.
    model_->Reset(true);
    setStep("New Guidelines");
    {
        const QSignalBlocker block(list_);
        auto* item = new QListWidgetItem(list_);
        fillItem(item, g);
        list_->setCurrentItem(item);
        item->setSelected(true);
    }
    // The new row is selected but currentRow_ becomes -2, so values typed next can be added as
    // another guide but not change this one.
    on_currentRowChanged(-2);
}

void GuidelinesUI::on_change()
{
    if (!model_ || !container_ || selectedRow() >= 0 || currentRow_ < 0 || currentRow_ >= model_->GetGuides().size())
        return;
    if (!model_->CheckLocked(dialog_))
        return;
    Guideline g = edited_;
    g.x1 = g.y1 = g.x2 = g.y2 = 0;
    model_->GetGuides()[currentRow_] = g;
    model_->Reset(true);
    stepName_ = QStringLiteral("Changing Guidelines");
    {
        const QSignalBlocker block(list_);
        QListWidgetItem* item = list_->item(currentRow_);
        // The row is selected again, and as edited_ now equals the stored guide, updateButtons
        // turns Change off.
        list_->setCurrentRow(currentRow_);
        if (item) {
            item->setSelected(true);
            fillItem(item, g);
        }
    }
    updateButtons();
}

void GuidelinesUI::on_del()
{
    const int row = selectedRow();
    if (!model_ || !container_ || row < 0 || row >= model_->GetGuides().size())
        return;
    if (!model_->CheckLocked(dialog_))
        return;
    model_->GetGuides().removeAt(row);
    model_->Reset(true);
    setStep("Delete Guideline");
    {
        const QSignalBlocker block(list_);
        // takeItem hands the item over to the caller, so it must be deleted here. Rows below move
        // up by one, just as the guides did in removeAt.
        delete list_->takeItem(row);
        list_->clearSelection();
        list_->setCurrentRow(-1);
    }
    on_currentRowChanged(-2);
}

void GuidelinesUI::on_accepted()
{
    if (!dialog_)
        return;
    // If the guides were locked while the dialog was open, OK acts as Cancel and on_hide restores
    // the saved list.
    if (model_ && model_->IsLocked())
        dialog_->reject();
    else
        dialog_->accept();
}

void GuidelinesUI::on_rejected()
{
    if (dialog_)
        dialog_->reject();
}

void GuidelinesUI::on_hide(int result)
{
    if (model_) {
        const bool changed = !SameList(model_->GetGuides(), saved_);
        // An accepted dialog without a real difference reports 0, so adding a guide and deleting
        // it again yields no step. Any other result puts the saved guides back if the list was
        // touched.
        if (result == 1)
            result = changed ? 1 : 0;
        else if (changed)
            model_->SetGuides(saved_);
    }
    emit hide(result);
    model_ = nullptr;
}

} // namespace Zorpa::DataView
