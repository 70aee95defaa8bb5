#include "print/PostSignUI.h"

PostSignUI::PostSignUI(QWidget* parent) : QWidget(parent) {}

PostSignUI::~PostSignUI() = default;
