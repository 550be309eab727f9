// What the Help menu shows: the about box and the manual, in Russian.
#pragma once

#include <QString>

namespace crystal {

// The program's name and version, as the window caption begins.
inline const QString kProgramNameAndVersion = QStringLiteral("Quorvane Version 0.1vevu");

inline const QString kAboutTitle = QStringLiteral("О программе");
inline const QString kManualTitle = QStringLiteral("Руководство");

// Rich text: name and version, what the program draws, where it reads the
// coordinate file (`coordinateFile`, a path of this system), the Qt version
// it runs with.
[[nodiscard]] QString AboutText(const QString& coordinateFile);

// Rich text: the parameters and their units, the decimal symbol (the user's
// current one is `decimalSymbol`), the coordinate file at `coordinateFile`
// with the sample's beginning as an example, the buttons and the error messages.
// How many lines of the sample cell the manual shows as its example.
inline constexpr qsizetype kManualSampleLines = 9;

// The first kManualSampleLines lines of the sample cell that comes with the
// program, as the manual's example.
[[nodiscard]] QString SampleBeginning();

[[nodiscard]] QString ManualText(const QString& coordinateFile, char32_t decimalSymbol);

}  // namespace crystal
