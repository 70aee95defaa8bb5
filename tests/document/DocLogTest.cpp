/*
 * Pins the log category to "lib.doc", the name DocLogCapture filters on.
 */
#include "document/DocLog.h"

#include <gtest/gtest.h>

TEST(DocLog, CategoryName) { EXPECT_STREQ(Zorpa::Document::lcDoc().categoryName(), "lib.doc"); }
