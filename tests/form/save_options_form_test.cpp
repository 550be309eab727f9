#include "form/save_options_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "form/turn.h"

namespace crystal::form {
namespace {

// The character after "&", as its UTF-8 bytes; empty for a caption without one.
std::string Mnemonic(std::string_view caption) {
  const std::size_t amp = caption.find('&');
  if (amp == std::string_view::npos) return "";
  const auto lead = static_cast<unsigned char>(caption[amp + 1]);
  return std::string(caption.substr(amp + 1, lead < 0x80 ? 1 : 2));  // the captions' letters are Latin or Cyrillic
}

TEST(SaveOptionsForm, ZoomLinesGiveTheSizeOfTheSavedPicture) {
  EXPECT_EQ(ZoomChoiceText(1, {633, 575}), "×1 (633 × 575)");
  EXPECT_EQ(ZoomChoiceText(3, {633, 575}), "×3 (1899 × 1725)");
  EXPECT_EQ(ZoomChoiceText(8, {633, 575}), "×8 (5064 × 4600)");
  EXPECT_EQ(ZoomChoiceText(2, {822, 747}), "×2 (1644 × 1494)") << "a plot area scaled for a larger font";
}

// Each control lies within the client area and clear of the others; every
// mnemonic is the only one of its letter, and a label's reaches the list
// after it: in the plain dialog and in the turn's.
TEST(SaveOptionsForm, ControlsFitTheDialogAndTheirMnemonicsDiffer) {
  struct Dialog {
    std::span<const OptionControl> controls;
    Size client;
    std::size_t mnemonics;
  };
  for (const Dialog& dialog : {Dialog{SaveOptionControls(), kSaveOptionsClientSize, 3},
                               Dialog{TurnSaveOptionControls(), kTurnSaveOptionsClientSize, 4}}) {
    const auto controls = dialog.controls;
    const Rect client{0, 0, dialog.client.Width, dialog.client.Height};
    std::set<std::string> letters;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const OptionControl& c = controls[i];
      SCOPED_TRACE(std::string(c.Name));
      EXPECT_TRUE(c.Place.Left >= 0 && c.Place.Top >= 0 && c.Place.Right() <= client.Right() &&
                  c.Place.Bottom() <= client.Bottom());
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Rect& a = c.Place;
        const Rect& b = controls[j].Place;
        EXPECT_FALSE(a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom())
            << controls[j].Name;
      }
      if (const std::string letter = Mnemonic(c.Caption); !letter.empty()) {
        EXPECT_TRUE(letters.insert(letter).second) << letter;
      }
      if (c.Kind == OptionControlKind::Label) {
        ASSERT_LT(i + 1, controls.size());
        EXPECT_TRUE(controls[i + 1].Kind == OptionControlKind::ZoomList ||
                    controls[i + 1].Kind == OptionControlKind::StepList);
      }
    }
    EXPECT_EQ(letters.size(), dialog.mnemonics);
  }
  EXPECT_EQ(FindOptionControl("Save").Kind, OptionControlKind::AcceptButton);
  EXPECT_EQ(FindOptionControl("StepList").Kind, OptionControlKind::StepList);
  EXPECT_THROW((void)FindOptionControl("Edit1"), std::out_of_range);
}

// Each step the list offers makes a whole turn, named with its frames in
// the number's Russian form.
TEST(SaveOptionsForm, StepChoicesNameTheirFrames) {
  for (const double step : kTurnSteps) EXPECT_TRUE(FramesOfTurn(step)) << step;
  EXPECT_TRUE(std::ranges::find(kTurnSteps, kFirstTurnStep) != std::end(kTurnSteps));
  EXPECT_EQ(StepChoiceText(1), "1° (360 кадров)");
  EXPECT_EQ(StepChoiceText(5), "5° (72 кадра)");
  EXPECT_EQ(StepChoiceText(2.5), "2.5° (144 кадра)");
  EXPECT_EQ(StepChoiceText(15), "15° (24 кадра)");
  EXPECT_EQ(StepChoiceText(30), "30° (12 кадров)");
  EXPECT_EQ(StepChoiceText(360.0 / 21), "17.142857° (21 кадр)");
}

}  // namespace
}  // namespace crystal::form
