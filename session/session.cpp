#include "session/session.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/command_errors.h"
#include "core/parameters.h"
#include "core/utf8.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "form/proposed_scale.h"
#include "form/test_field.h"
#include "form/turn.h"
#include "session/opened_file.h"
#include "session/picture_name.h"
#include "session/turn_gif.h"
#include "structure/cif_reader.h"

namespace crystal::session {
namespace {

constexpr std::array kPictureTypes = {FileType{form::kPngFileType, PictureFormat::Png},
                                      FileType{form::kSvgFileType, PictureFormat::Svg}};
constexpr SaveQuestion kSaveQuestion{form::kSaveTitle, kPictureTypes, "crystal.png"};
constexpr std::array kOpenTypes = {OpenFileType{form::kCoordinateFilesType, "*.txt"},
                                   OpenFileType{form::kCifFilesType, "*.cif"}, OpenFileType{form::kAllFilesType, ""}};
constexpr PrintQuestion kPrintQuestion{form::kPrintTitle, form::kPrintedDocumentName};
constexpr std::array kTurnTypes = {FileType{form::kGifFileType, PictureFormat::Gif}};
constexpr SaveQuestion kSaveTurnQuestion{form::kSaveTurnTitle, kTurnTypes, "crystal.gif"};

form::Size SizeOf(const Raster& raster) { return {raster.Width(), raster.Height()}; }

// A zoom the options dialog offers, else a fault of the window's.
void CheckChosenZoom(int zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    throw std::invalid_argument("zoom " + std::to_string(zoom) + " is outside " + std::to_string(kMinZoom) + ".." +
                                std::to_string(kMaxZoom));
  }
}

double LongestEdge(const CellParameters& cell) { return std::max({cell.a, cell.b, cell.c}); }

}  // namespace

Session::Session(form::Size plotArea, CoordinateFile file, std::function<std::string()> title,
                 std::function<char32_t()> decimalSymbol)
    : drawing_(plotArea, std::move(file)),
      drawn_(plotArea.Width, plotArea.Height),
      title_(std::move(title)),
      decimalSymbol_(std::move(decimalSymbol)) {
  drawing_.Area().AddObserver(drawn_);
}

// The view in the user's decimal notation, as Edit5 writes it.
std::string Session::DrawingDescription(const std::optional<std::string>& stoppedBy) const {
  std::optional<ViewOfDrawing> view;
  if (const std::optional<TakenView>& taken = drawing_.Commands().Taken())
    view = ViewOfDrawing{*taken, decimalSymbol_()};
  return DescribeDrawing(drawn_, view, stoppedBy, drawing_.Commands().DrawnStructure());
}

// The new drawing is shown before the error box opens, so that the partial
// drawing shows behind the box.
template <class Flow>
void Session::Guarded(WindowPort& window, bool draws, const Flow& flow) noexcept {
  try {
    std::optional<ErrorReport> error;
    try {
      flow();
    } catch (...) {
      error = ReportOfCurrentError();
    }
    ShowChangedDrawing(window);
    if (draws) window.DescribeDrawing(DrawingDescription(error ? std::optional(error->text) : std::nullopt));
    if (error) window.ShowError(*error);
  } catch (...) {  // NOLINT(bugprone-empty-catch)
    // The report itself failed (no memory left to make it, a box the system
    // would not open): nothing is left to tell the user with, and the window
    // goes on as it stands.
  }
}

void Session::Perform(form::Action action, WindowPort& window) noexcept {
  const bool draws = action == form::Action::AxesAndCrystal || action == form::Action::TranslatedCopies;
  Guarded(window, draws, [&] { Step(action, window); });
}

void Session::UseFile(CoordinateFile file, WindowPort& window) noexcept {
  Guarded(window, false, [&] { UseCoordinateFile(std::move(file), window); });
}

void Session::Open(const std::filesystem::path& path, WindowPort& window) noexcept {
  Guarded(window, false, [&] { OpenFile(path, window); });
}

// The error being handled, under the application title of the moment, with
// its whole message.
ErrorReport Session::ReportOfCurrentError() const {
  try {
    throw;
  } catch (const std::exception& error) {
    return ReportOf(error, title_());
  } catch (...) {
    return {title_(), WithFinalPeriod(kUnknownErrorMessage)};
  }
}

void Session::ShowChangedDrawing(WindowPort& window) {
  if (drawing_.Area().TakeChanged()) window.ShowDrawing();
}

void Session::Step(form::Action action, WindowPort& window) {
  switch (action) {
    case form::Action::None: return;
    case form::Action::OpenFile: OpenChosenFile(window); return;
    case form::Action::AxesAndCrystal: AxesAndCrystal(window); return;
    case form::Action::TranslatedCopies: TranslatedCopies(); return;
    case form::Action::SavePicture: SavePicture(window); return;
    case form::Action::Print: PrintPicture(window); return;
    case form::Action::CopyPicture: CopyPicture(window); return;
    case form::Action::Close: window.Close(); return;
    case form::Action::About: window.ShowAbout(Help(form::kAboutTitle, form::AboutText())); return;
    case form::Action::Manual: window.ShowManual(Help(form::kManualTitle, form::ManualText())); return;
    case form::Action::SaveTurn: SaveTurn(window); return;
    case form::Action::Animate: StartAnimation(window); return;
  }
}

// The dialog opens in the folder of the file in use.
void Session::OpenChosenFile(WindowPort& window) {
  const std::optional<std::filesystem::path> chosen =
      window.AskFileToOpen({form::kOpenTitle, kOpenTypes, FileInUse().parent_path()});
  if (chosen) OpenFile(*chosen, window);
}

// The structure is read whole before anything changes, so that a broken
// file leaves the file in use, the notice and Edit2 as they were.
void Session::OpenFile(const std::filesystem::path& path, WindowPort& window) {
  std::shared_ptr<const Structure> structure = StructureIn(path);
  if (structure == nullptr) {
    UseCoordinateFile(CoordinateFile::Chosen(path), window);
    return;
  }
  drawing_.Commands().UseStructure(structure);
  structureFile_ = path;
  window.ShowFileNotice(NoticeOf(*structure, path));
  window.WriteScale(form::ProposedScaleText(LongestEdge(structure->cell), decimalSymbol_()));
}

void Session::UseCoordinateFile(CoordinateFile file, WindowPort& window) {
  drawing_.Commands().UseFile(std::move(file));
  structureFile_.reset();
  window.ShowFileNotice(CoordinateFileNotice());
}

// As the coordinate file is read at every axes command, so is the CIF: a
// file changed since shows its new content, and the notice follows it; one
// that no longer gives a structure stops the command before it clears
// anything, and the structure read before stays.
void Session::ReadStructureAgain(WindowPort& window) {
  auto structure = std::make_shared<const Structure>(ReadStructure(*structureFile_));
  const Structure* before = drawing_.Commands().DrawnStructure();
  const FileNotice notice = NoticeOf(*structure, *structureFile_);
  if (before == nullptr || NoticeOf(*before, *structureFile_) != notice) window.ShowFileNotice(notice);
  drawing_.Commands().UseStructure(std::move(structure));
}

// The file the commands read or draw now.
std::filesystem::path Session::FileInUse() const {
  return structureFile_ ? *structureFile_ : drawing_.Commands().File().Path();
}

// Button1Click. Edit5 shows the view of the last command that stored all of
// it, with the decimal symbol this one read the fields with: also when this
// one failed after storing it; one that failed at a field shows the view
// before it again.
void Session::AxesAndCrystal(WindowPort& window) {
  if (structureFile_) ReadStructureAgain(window);
  copiesDrawn_ = false;
  drawn_.Follow(TalliedCommand::AxesAndCrystal);
  const form::Size client = window.ClientSize();
  const ViewFields fields = window.Fields();
  const char32_t decimalSymbol = decimalSymbol_();
  std::exception_ptr failure;
  try {
    drawing_.Commands().AxesAndCrystal(AxesInputs{
        client.Width, client.Height, ParameterTexts{fields.alpha, fields.scale, fields.atomSize, decimalSymbol}});
  } catch (...) {
    failure = std::current_exception();
  }
  ShowChangedDrawing(window);
  if (const std::optional<TakenView>& taken = drawing_.Commands().Taken()) {
    window.ShowTakenView({form::TakenViewText(*taken, decimalSymbol), form::TakenViewToolTip(*taken, decimalSymbol)});
  }
  if (failure) std::rethrow_exception(failure);
}

// Button2Click.
void Session::TranslatedCopies() {
  copiesDrawn_ = true;
  drawn_.Follow(TalliedCommand::TranslatedCopies);
  drawing_.Commands().TranslatedCopies();
}

void Session::BeginTurn() noexcept { turn_ = TurnUnderWay(); }

void Session::Turn(double degrees, WindowPort& window) noexcept {
  if (turn_.stopped) return;
  Guarded(window, true, [&] {
    try {
      TurnedDrawing(degrees, window);
    } catch (...) {
      turn_.stopped = true;
      throw;
    }
  });
}

void Session::TurnStep(double degrees, WindowPort& window) noexcept {
  BeginTurn();
  Turn(degrees, window);
}

// The steps count from Alpha as it stands when the animation starts.
void Session::StartAnimation(WindowPort& window) {
  BeginTurn();
  animationFrame_ = 0;
  window.StartTicks(form::kAnimationTickMilliseconds);
}

// The clock stops before the last step draws, and before an error's box
// opens, so that no tick comes while it is open.
void Session::AnimationTick(WindowPort& window) noexcept {
  if (!animationFrame_) return;
  const int frame = ++*animationFrame_;
  if (frame == form::kAnimationFrames) StopAnimation(window);
  Guarded(window, true, [&] {
    try {
      TurnedDrawing(frame * form::kAnimationStep, window);
    } catch (...) {
      StopAnimation(window);
      throw;
    }
  });
}

void Session::StopAnimation(WindowPort& window) noexcept {
  if (!animationFrame_) return;
  animationFrame_.reset();
  Guarded(window, false, [&] { window.StopTicks(); });
}

// Edit1 first, so that Button1 reads the turned Alpha as it reads a typed one.
void Session::TurnedDrawing(double degrees, WindowPort& window) {
  if (const std::optional<double> start = TurnStartAlpha(window)) {
    window.WriteAlpha(form::TurnedAlphaText(*start, degrees, decimalSymbol_()));
  }
  const bool withCopies = copiesDrawn_;
  AxesAndCrystal(window);
  if (withCopies) TranslatedCopies();
}

// Read once a turn, as Button1 reads Edit1; empty while Edit1 holds no Alpha
// it takes, whose error Button1 then reports.
std::optional<double> Session::TurnStartAlpha(WindowPort& window) {
  if (!turn_.startAlpha) {
    try {
      turn_.startAlpha = StoredParameter(window.Fields().alpha, decimalSymbol_());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return turn_.startAlpha;
}

// The options first, then the file: a name without a picture type's ending
// gets the ending of the type chosen beside it. A write that fails leaves
// whatever was at the path.
void Session::SavePicture(WindowPort& window) {
  const Raster* picture = PictureElseSay(window, form::kSaveTitle, form::kSaveVerb);
  if (picture == nullptr) return;
  const std::optional<PictureOptions> options = window.AskSaveOptions(saveOptions_, SizeOf(*picture));
  if (!options) return;
  CheckChosenZoom(options->zoom);
  saveOptions_ = *options;
  const std::optional<ChosenFile> chosen = window.AskFileName(kSaveQuestion);
  if (!chosen) return;
  const SaveTarget target = CompleteFileName(chosen->path, chosen->format);
  const std::filesystem::path path = PathFromUtf8(target.path);
  if (const std::optional<WriteFailure> failure = drawing_.Write(path, target.format, saveOptions_)) {
    throw std::runtime_error(SaveFailureText(path, *failure));
  }
}

// As the save item: the options, then the file, which gets the ending
// ".gif" unless it has it. The frames are made apart from the window's
// drawing, which stays as it is.
void Session::SaveTurn(WindowPort& window) {
  const Raster* picture = PictureElseSay(window, form::kSaveTurnTitle, form::kSaveVerb);
  if (picture == nullptr) return;
  const std::optional<TurnSaveOptions> options = window.AskTurnSaveOptions(turnSaveOptions_, SizeOf(*picture));
  if (!options) return;
  CheckChosenZoom(options->picture.zoom);
  if (!form::FramesOfTurn(options->step)) throw std::invalid_argument("a step that makes no whole turn");
  turnSaveOptions_ = *options;
  const std::optional<ChosenFile> chosen = window.AskFileName(kSaveTurnQuestion);
  if (!chosen) return;
  const std::filesystem::path path = PathFromUtf8(WithGifEnding(chosen->path));
  if (const std::optional<WriteFailure> failure = WriteWhole(path, TurnGifOfFields(window, turnSaveOptions_))) {
    throw std::runtime_error(SaveFailureText(path, *failure));
  }
}

// The turn the live turn would make from the fields as they stand: Button1
// at each frame's Alpha, then Button2 when the drawing had the copies; an
// Alpha the command does not take is its error.
std::string Session::TurnGifOfFields(WindowPort& window, const TurnSaveOptions& options) const {
  const form::Size client = window.ClientSize();
  const ViewFields fields = window.Fields();
  const char32_t decimalSymbol = decimalSymbol_();
  const TurnFrames turn{StoredParameter(fields.alpha, decimalSymbol), options.step,
                        form::FramesOfTurn(options.step).value(), decimalSymbol};
  Drawing frames({Area().Width(), Area().Height()}, drawing_.Commands().File());
  if (const Structure* structure = drawing_.Commands().DrawnStructure()) {
    frames.Commands().UseStructure(std::make_shared<const Structure>(*structure));
  }
  const bool withCopies = copiesDrawn_;
  return TurnGif(
             frames, turn, options.picture,
             [&](const std::string& alpha) {
               frames.Commands().AxesAndCrystal(
                   {client.Width, client.Height, ParameterTexts{alpha, fields.scale, fields.atomSize, decimalSymbol}});
               if (withCopies) frames.Commands().TranslatedCopies();
               return true;
             })
      .value();
}

// On the printer the user chose, enlarged by the print factor and centred.
void Session::PrintPicture(WindowPort& window) {
  const Raster* picture = PictureElseSay(window, form::kPrintTitle, form::kPrintVerb);
  if (picture == nullptr) return;
  const std::unique_ptr<Printer> printer = window.AskPrinter(kPrintQuestion);
  if (printer == nullptr) return;
  if (!printer->Print(*picture, PlaceOnPage(printer->PageSize(), {picture->Width(), picture->Height()}))) {
    throw std::runtime_error(std::string(form::kPrintFailed));
  }
}

void Session::CopyPicture(WindowPort& window) {
  const Raster* picture = PictureElseSay(window, form::kCopyTitle, form::kCopyVerb);
  if (picture == nullptr) return;
  if (!window.PutOnClipboard(*picture)) throw std::runtime_error(std::string(form::kCopyFailed));
}

// The picture the commands drew; before any, null, once a notice under
// `title` has said there is nothing to `verb` yet.
const Raster* Session::PictureElseSay(WindowPort& window, std::string_view title, std::string_view verb) {
  const Raster* picture = drawing_.Area().Picture();
  if (picture == nullptr) window.Inform(title, form::NothingDrawnYet(verb));
  return picture;
}

// Both help texts take every value: the program's name and version, the file
// in use now (an opened or dropped file may have changed it since the window
// opened) and the user's decimal symbol.
HelpText Session::Help(std::string_view title, std::string_view text) const {
  return {title,
          text,
          {{"program", std::string(form::kProgramNameAndVersion)},
           {"file", Utf8(FileInUse())},
           {"decimal", Utf8(decimalSymbol_())}}};
}

}  // namespace crystal::session
