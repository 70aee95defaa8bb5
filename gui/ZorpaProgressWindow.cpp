// The modal progress window: see ZorpaProgressWindow.h.
#include "gui/ZorpaProgressWindow.h"

#include "gui/styles/StyleInterface.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>

// The icon stands to the left of a column with the text above the bar. All widgets are children of
// the window, and the form only points at them.
void ZorpaProgressWindowClass::setupUi(QDialog* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("ZorpaProgressWindowClass"));
    window->resize(350, 56);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    window->setMinimumSize(350, 56);
    // The width limit is Qt's own largest widget size, so the window can grow sideways while its
    // height stays at 56.
    window->setMaximumSize(16777215, 56);
    window->setModal(true);
    hboxLayout = new QHBoxLayout(window);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(12);
    hboxLayout->setContentsMargins(7, 7, 7, 7);
    appIcon = new QLabel(window);
    appIcon->setObjectName(QStringLiteral("appIcon"));
    appIcon->setFixedSize(32, 32);
    hboxLayout->addWidget(appIcon);
    vboxLayout = new QVBoxLayout();
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(0);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    statusText = new QLabel(window);
    statusText->setObjectName(QStringLiteral("statusText"));
    statusText->setAlignment(Qt::AlignCenter);
    vboxLayout->addWidget(statusText);
    // The stretching spacer takes the spare height, keeping the text at the top and the bar at the
    // bottom.
    vboxLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    progressBar = new QProgressBar(window);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setTextVisible(false);
    vboxLayout->addWidget(progressBar);
    hboxLayout->addLayout(vboxLayout);
}

ZorpaProgressWindow::ZorpaProgressWindow(const QString& text, const QString& title, int minimum, int maximum,
                                         QWidget* parent)
    : QDialog(parent, Qt::Tool), ui(std::make_unique<ZorpaProgressWindowClass>())
{
    ui->setupUi(this);
    setWindowTitle(title);
    ui->statusText->setText(text);
    ui->appIcon->setPixmap(Zorpa::Style::AppIconPixmap(32, true));
    ui->progressBar->setRange(minimum, maximum);
    ui->progressBar->setValue(0);
    adjustSize();
}

ZorpaProgressWindow::~ZorpaProgressWindow() = default;

// QProgressBar shows a busy animation when both limits are 0. The stored limits are left alone,
// because stop() puts them back.
void ZorpaProgressWindow::start() { ui->progressBar->setRange(0, 0); }

void ZorpaProgressWindow::stop() { ui->progressBar->setRange(rangeMinimum, rangeMaximum); }

void ZorpaProgressWindow::setMinimum(int n)
{
    // The stored limits move as the bar's own do, so they never cross through this call: with 0 to
    // 10, a minimum of 20 gives 20 to 20.
    rangeMinimum = n;
    if (rangeMaximum < n)
        rangeMaximum = n;
    ui->progressBar->setMinimum(n);
}

void ZorpaProgressWindow::setMaximum(int n)
{
    rangeMaximum = n;
    // Likewise downwards: with 20 to 30, a maximum of 10 gives 10 to 10.
    if (n < rangeMinimum)
        rangeMinimum = n;
    ui->progressBar->setMaximum(n);
}

void ZorpaProgressWindow::setValue(int n)
{
    ui->progressBar->setValue(n);
    // Remembered so that updateProgress() can skip a counter that still holds this number.
    shownValue = n;
}

void ZorpaProgressWindow::setText(const QString& text)
{
    ui->statusText->setText(text);
    // Timers, queued calls and repaints run before this returns, so other code may be entered from
    // within the caller's loop. Keys and clicks stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ZorpaProgressWindow::setRange(int s, int e)
{
    rangeMinimum = s;
    rangeMaximum = e;
    ui->progressBar->setRange(s, e);
}

void ZorpaProgressWindow::updateProgress()
{
    // The counter is read through the pointer at each call, so it has to live until another source
    // or null is set. An unchanged count costs no repaint.
    if (!progressSource || *progressSource == shownValue)
        return;
    shownValue = *progressSource;
    ui->progressBar->setValue(shownValue);
}
