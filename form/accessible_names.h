// What a screen reader says of each control of the main window and of the
// save options dialog: the name it speaks, and for the pictures what they
// show. A field is named by the labels beside it, the plot area by the notice
// above it; buttons, notices and the group speak their own captions. UTF-8,
// composed from the captions of the form's tables, so no text is written
// twice; each front-end hands them to its toolkit's accessibility.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"

namespace crystal::form {

// The components whose captions name `name`, in reading order: Label3 and
// Label4 for Edit3, StaticText2 for Image1; none for a control that speaks
// its own caption.
[[nodiscard]] std::vector<const Component*> LabelsOf(std::string_view name);

// The name a screen reader speaks for the component `name`: its labels'
// captions joined by a space, else the explanatory picture's name, else its
// own caption. Throws std::out_of_range for an unknown name.
[[nodiscard]] std::string AccessibleName(std::string_view name);

// What the component `name` shows, in words, for its description: the
// explanatory picture's fixed text; empty for every other (the plot area's
// changes with the drawing and comes from the session).
[[nodiscard]] std::string_view AccessibleDescription(std::string_view name);

// The caption of a control of the save options dialog as spoken: without
// the "&" before its mnemonic. The zoom list, which has no caption, takes its
// label's.
[[nodiscard]] std::string AccessibleOptionName(std::string_view name);

// A caption without the "&" that marks its mnemonic ("&&" stays one "&").
[[nodiscard]] std::string WithoutMnemonic(std::string_view caption);

}  // namespace crystal::form
