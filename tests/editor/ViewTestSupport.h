// A window at 1280 x 800 on cleared print settings, for the tests of its
// view: a gradient picture of a given size written to the test's folder,
// and the view's zoom and sizes.
#pragma once

#include "EditorTestSupport.h"

#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "editor/PluginUI.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <string>

// Derived tests write a file with Picture(), load it into the window w and check Zoom() against
// ViewArea() and PictureSize(). These ask the live view on each call, so they need an open window
// and follow a resize.
class ViewWindowTest : public EditorWindowTest
{
protected:
    ViewWindowTest() : EditorWindowTest(QSize(1280, 800)) {}
    void SetUp() override
    {
        Zorpa::PrintSettingsGroup().remove(QString());
        EditorWindowTest::SetUp();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // A test may have reset w itself, so it can be null here.
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        Zorpa::PrintSettingsGroup().remove(QString());
    }
    // Returns an empty string when saving fails; a second call with the same size overwrites the
    // first file.
    QString Picture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(220, 180, 60));
        p.fillRect(image.rect(), g);
        // Without this the painter would stay active on the image during the save.
        p.end();
        const QString path = dir.filePath(QStringLiteral("picture%1x%2.png").arg(size.width()).arg(size.height()));
        return image.save(path) ? path : QString();
    }
    // A factor, not a percentage: 1.0 is 100 %.
    double Zoom() const { return w->View()->GetImageZoomFactor(); }
    Zorpa::ISize ViewArea() const { return w->View()->GetMultiViewport()->GetViewportAreaSize(); }
    Zorpa::ISize PictureSize() const { return w->View()->GetMultiViewport()->GetBaseImageSize(); }
    // Failure text, for example "3000x2000 at 0.250000 in 1000x700": picture, zoom, view.
    std::string Describe() const
    {
        const Zorpa::ISize a = ViewArea(), b = PictureSize();
        return std::to_string(b.w) + "x" + std::to_string(b.h) + " at " + std::to_string(Zoom()) + " in " +
               std::to_string(a.w) + "x" + std::to_string(a.h);
    }
};
