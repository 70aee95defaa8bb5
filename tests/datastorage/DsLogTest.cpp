/*
 * Checks that the data storage logging category is named "lib.ds".
 */
#include "datastorage/DsLog.h"

#include <gtest/gtest.h>

TEST(DsLog, CategoryName) { EXPECT_STREQ(Zorpa::DataStorage::lcDs().categoryName(), "lib.ds"); }
