// The PNG encoder on Windows: the system's Windows Imaging Component,
// writing into a stream in memory. Every COM object is held by a ComPtr and
// every lock by a scope, so an encoder error, which throws, leaves nothing behind.
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "picture/saved_rows.h"

namespace crystal {
namespace {

using Microsoft::WRL::ComPtr;

void Check(HRESULT result) {
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  if (FAILED(result)) {
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string("the PNG encoder failed (HRESULT ") + code.data() + ')');
  }
}

// COM on this thread while the encoder runs. A thread whose COM is already
// set up in another mode keeps it and can use the encoder all the same.
class ComScope {
 public:
  ComScope() : result_(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// The form the PNG encoder takes without converting: 24-bit BGR for an
// opaque picture, 32-bit BGRA, the rows' own words, with a transparent
// background.
WICPixelFormatGUID PixelFormatOf(const SavedRows& rows) {
  return rows.Transparent() ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
}

// Each row written once per zoom step.
void WriteRows(IWICBitmapFrameEncode& frame, SavedRows& rows) {
  const auto width = static_cast<std::size_t>(rows.Width());
  const std::size_t bytesPerPixel = rows.Transparent() ? 4 : 3;
  std::vector<BYTE> row(width * bytesPerPixel);
  for (std::int32_t y = 0; y < rows.SourceHeight(); ++y) {
    const std::uint32_t* pixel = rows.Row(y);
    for (std::size_t x = 0; x < width; ++x) {
      std::memcpy(&row[x * bytesPerPixel], &pixel[x], bytesPerPixel);  // B, G, R (, A) of a little-endian word
    }
    for (int copy = 0; copy < rows.Zoom(); ++copy) {
      Check(frame.WritePixels(1, static_cast<UINT>(row.size()), static_cast<UINT>(row.size()), row.data()));
    }
  }
}

// The bytes of a global memory handle, locked while this lives.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {
    if (data_ == nullptr) Check(HRESULT_FROM_WIN32(::GetLastError()));
  }
  ~LockedGlobal() { ::GlobalUnlock(memory_); }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  [[nodiscard]] const char* Data() const noexcept { return static_cast<const char*>(data_); }

 private:
  HGLOBAL memory_;
  void* data_;
};

std::string StreamBytes(IStream& stream) {
  STATSTG status{};
  Check(stream.Stat(&status, STATFLAG_NONAME));
  HGLOBAL memory = nullptr;
  Check(::GetHGlobalFromStream(&stream, &memory));
  const LockedGlobal bytes(memory);
  return {bytes.Data(), static_cast<std::size_t>(status.cbSize.QuadPart)};
}

}  // namespace

std::string EncodePng(const Raster& raster, const PictureOptions& options) {
  if (raster.Width() <= 0 || raster.Height() <= 0) throw std::runtime_error(std::string(kNoPixelsForPng));
  SavedRows rows(raster, options);
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
  ComPtr<IStream> stream;
  Check(::CreateStreamOnHGlobal(nullptr, TRUE, &stream));
  ComPtr<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
  Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));

  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> frameOptions;
  Check(encoder->CreateNewFrame(&frame, &frameOptions));
  Check(frame->Initialize(frameOptions.Get()));
  Check(frame->SetSize(static_cast<UINT>(rows.Width()), static_cast<UINT>(rows.Height())));
  const WICPixelFormatGUID wanted = PixelFormatOf(rows);
  WICPixelFormatGUID format = wanted;
  Check(frame->SetPixelFormat(&format));
  if (format != wanted) throw std::runtime_error("the PNG encoder does not take the picture's pixel format");
  WriteRows(*frame.Get(), rows);
  Check(frame->Commit());
  Check(encoder->Commit());
  return StreamBytes(*stream.Get());
}

}  // namespace crystal
