// A small modal tool window with the application icon, one line of status
// text and a progress bar, for loops that run on the GUI thread: changing
// the text repaints at once (pending events except user input are processed),
// so the loop needs no event loop of its own.
#pragma once

#include <QDialog>

#include <memory>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

class ZorpaProgressWindowClass
{
public:
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* appIcon = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* statusText = nullptr;
    QProgressBar* progressBar = nullptr;

    void setupUi(QDialog* window);
};

class ZorpaProgressWindow : public QDialog
{
    Q_OBJECT
public:
    ZorpaProgressWindow(const QString& text, const QString& title, int minimum, int maximum, QWidget* parent = nullptr);
    ~ZorpaProgressWindow() override;

    ZorpaProgressWindowClass& form() { return *ui; }
    int storedMinimum() const { return rangeMinimum; }
    int storedMaximum() const { return rangeMaximum; }
    // The counter updateProgress reads (caller-owned; null for none).
    void setProgressSource(const int* source) { progressSource = source; }

public slots:
    void start();
    void stop();
    void setMinimum(int n);
    void setMaximum(int n);
    void setValue(int n);
    void setText(const QString& text);
    void SetStatus(const QString& text) { setText(text); }
    void setRange(int s, int e);
    void updateProgress();

private:
    std::unique_ptr<ZorpaProgressWindowClass> ui;
    int rangeMinimum = 0;
    int rangeMaximum = 0;
    const int* progressSource = nullptr;
    int shownValue = -1;
};
