#include "viewer/boxes.h"

void showHelpBox(const ViewState&) {}

void showCreditBox(const ViewState&) {}
