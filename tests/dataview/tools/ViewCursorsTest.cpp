// Every pointer picture the view tools ask for is in the resources.
#include "dataview/tools/ViewCursors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>

TEST(ViewCursors, EveryToolPictureLoads)
{
    const char* names[] = {"move_select_16x16.png",
                           "EyeDrop.png",
                           "EyeDrop_frame.png",
                           "EyeDrop_32x32.png",
                           "EyeDropAdd_32x32.png",
                           "EyeDropSub_32x32.png",
                           "HandOpen.png",
                           "HandClose.png",
                           "ZoomIn.png",
                           "ZoomOut.png",
                           "ZoomNone.png",
                           "Resources/svgrotate.png",
                           "move_pivot_cursor.svg",
                           "copy_cursor.svg",
                           "move_cursor.svg",
                           "split_hor_cursor.svg",
                           "split_hor_copy_cursor.svg",
                           "split_ver_cursor.svg",
                           "split_ver_copy_cursor.svg",
                           "size_hor_cursor.svg",
                           "size_hor_copy_cursor.svg",
                           "size_ver_cursor.svg",
                           "size_ver_copy_cursor.svg",
                           "rotate_cursor.svg",
                           "copy_rotate_cursor.svg"};
    Zorpa::DataView::InitViewCursors();
    for (const char* n : names) {
        const QString path = QStringLiteral(":/cursors/") + n;
        EXPECT_TRUE(QFile::exists(path)) << n;
        if (!path.endsWith(".svg")) {
            const QPixmap pm = Zorpa::DataView::ViewCursorPixmap(n);
            EXPECT_FALSE(pm.isNull()) << n;
        }
    }
    EXPECT_EQ(Zorpa::DataView::ViewCursor("EyeDrop.png", 2, 15).hotSpot(), QPoint(2, 15));
}
