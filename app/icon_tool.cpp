// Writes the window icon as the desktop entry's PNG files, so that the
// installed icon is the same drawing as the window's: DIR/NxN/apps/crystal.png
// in the layout of the hicolor icon theme, for each size N asked for.
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "pictures.h"

namespace {

// The drawing is 32 pixels of 16 colours with hard edges: a larger size
// repeats each pixel as a square block, without smoothing, so it stays that
// drawing. Sizes that are no whole multiple of it are refused.
bool WriteIcon(const QImage& icon, const QDir& root, int size) {
  const QString folder = QStringLiteral("%1x%1/apps").arg(size);
  const QString file = root.filePath(folder + QStringLiteral("/crystal.png"));
  if (size <= 0 || size % icon.width() != 0) {
    std::fprintf(stderr, "crystal_icon: %d is no whole multiple of %d pixels\n", size, icon.width());
    return false;
  }
  if (!root.mkpath(folder) || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file)) {
    std::fprintf(stderr, "crystal_icon: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argv[0]);
    return 2;
  }
  const QImage icon = crystal::DrawWindowIcon();
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    if (!WriteIcon(icon, root, std::atoi(argv[i]))) return 1;
  }
  return 0;
}
