#include "viewer/hintBar.h"

void drawHintBar(std::string_view, std::int16_t) {}

void layoutHintLine(int, std::string_view, std::int16_t) {}
