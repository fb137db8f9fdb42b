// Text output and the stage messages.
#include "shell/form1.h"

namespace kestravo {

void Form1::PrintText(float X, const float& Y, const int16_t& Size, int32_t Color,
                      const std::string& Text) {
  Picture1.CurrentX = X;
  Picture1.CurrentY = Y;
  // Sizes scale with the screen: 1 at 96 and 120 dots per inch, 2 at 144.
  const int twips = Sys.TwipsPerPixelX();
  const int k = twips > 0 ? 20 / twips : 1;
  Picture1.FontSize = static_cast<double>(Size) * k;
  Picture1.ForeColor = Color;
  Picture1.Print(Text);
}

void Form1::PrintText(float X, const float& Y, const int16_t& Size, int32_t Color, double Number) {
  PrintText(X, Y, Size, Color, PrintForm(Number));
}

void Form1::EraseMessage() {}

void Form1::DrawMessage() {}

}  // namespace kestravo
