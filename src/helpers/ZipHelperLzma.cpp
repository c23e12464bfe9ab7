// LZMA files: 5 coder property bytes, the uncompressed size (signed 64-bit little-endian), then
// the LZMA stream. Our files carry the real size and no end marker; files with the unknown size
// (all bits set) and an end marker decode as well.
#include <lzma.h>

#include <array>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "helpers/ZipHelper.h"
#include "helpers/ZipHelperFiles.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::size_t kHeaderSize = 13;
constexpr std::uint32_t kDictionarySize = 1u << 22;  // 4 MiB
constexpr std::uint32_t kLiteralContextBits = 3;
constexpr std::uint32_t kLiteralPositionBits = 0;
constexpr std::uint32_t kPositionBits = 2;
constexpr std::uint32_t kFastBytes = 32;

struct LzmaFailure : std::exception {
  explicit LzmaFailure(std::string text) : message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

std::string CoderError(lzma_ret ret) {
  switch (ret) {
    case LZMA_MEM_ERROR: return "out of memory";
    case LZMA_MEMLIMIT_ERROR: return "the stream needs more memory than allowed";
    case LZMA_FORMAT_ERROR: return "not an LZMA file (bad header)";
    case LZMA_OPTIONS_ERROR: return "unsupported coder properties";
    case LZMA_DATA_ERROR: return "the LZMA stream is damaged";
    case LZMA_BUF_ERROR: return "the LZMA stream is truncated or damaged";
    case LZMA_PROG_ERROR: return "internal coder error";
    default: return "coder error " + std::to_string(static_cast<int>(ret));
  }
}

// Frees what the coder allocated inside the stream. The lzma_stream itself is a local variable, so
// the guard must not delete it.
struct StreamEnd {
  void operator()(lzma_stream* stream) const { lzma_end(stream); }
};

void Report(ZipHelper::CodeProgress* progress, std::int64_t fileSize, std::int64_t processSize) {
  if (progress != nullptr) progress->SetProgressPercent(fileSize, processSize);
}

// Callers fill error in the first argument of the same call. The reference matters: arguments are
// evaluated in no fixed order, so a copy could be taken before the text is there.
void Check(bool ok, const std::string& error) {
  if (!ok) throw LzmaFailure(error);
}

// Codes one file; throws LzmaFailure or anything the delegate throws.
void RunCompress(const ZipHelper::FileChangeInfo& info, ZipHelper::CodeProgress* progress) {
  std::string error;
  ZipHelperFiles::InputFile in;
  Check(in.Open(info.InPath, error), error);
  std::int64_t fileSize = 0;
  Check(in.Size(fileSize, error), error);
  ZipHelperFiles::TempOutputFile out;
  Check(out.Open(info.OutPath, error), error);

  lzma_options_lzma options{};
  // The preset call returns true on failure. It fills the whole structure, so the fields below
  // have to be set after it.
  if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) throw LzmaFailure("no coder preset");
  options.dict_size = kDictionarySize;
  options.lc = kLiteralContextBits;
  options.lp = kLiteralPositionBits;
  options.pb = kPositionBits;
  options.nice_len = kFastBytes;
  options.mf = LZMA_MF_BT4;
  options.mode = LZMA_MODE_NORMAL;
  options.depth = 0;
  options.ext_flags = 0;  // no end marker: the size in the header ends the stream
  // The LZMA_VLI_UNKNOWN entry marks the end of the list. The first entry points at options, which
  // must stay alive while the encoder is set up.
  const std::array<lzma_filter, 2> filters = {{{LZMA_FILTER_LZMA1EXT, &options},
                                               {LZMA_VLI_UNKNOWN, nullptr}}};

  std::array<std::uint8_t, kHeaderSize> header{};
  // Packs the three settings into one byte: (2 * 5 + 0) * 9 + 3 = 93. The dictionary size follows,
  // lowest byte first: 4 MiB gives 00 00 40 00.
  header[0] = static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
  for (int i = 0; i < 4; ++i) {
    header[1 + i] = static_cast<std::uint8_t>(options.dict_size >> (8 * i));
  }
  // The size is written before any data is read, so it has to be compared with the real total once
  // the stream has ended. 1000 bytes are stored as E8 03 and six zero bytes.
  const auto size = static_cast<std::uint64_t>(fileSize);
  for (int i = 0; i < 8; ++i) header[5 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  Check(out.Write(header.data(), header.size(), error), error);

  lzma_stream stream = LZMA_STREAM_INIT;
  lzma_ret ret = lzma_raw_encoder(&stream, filters.data());
  if (ret != LZMA_OK) throw LzmaFailure(CoderError(ret));
  const std::unique_ptr<lzma_stream, StreamEnd> guard(&stream);

  std::vector<std::uint8_t> input(kBufferSize);
  std::vector<std::uint8_t> output(kBufferSize);
  lzma_action action = LZMA_RUN;
  stream.next_out = output.data();
  stream.avail_out = output.size();
  for (;;) {
    // New input is read only when the last block is used up. A read of 0 bytes switches to
    // LZMA_FINISH, after which lzma_code is called until the encoder has flushed everything; an
    // empty file gets there on the first round.
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      std::size_t got = 0;
      Check(in.Read(input.data(), input.size(), got, error), error);
      stream.next_in = input.data();
      stream.avail_in = got;
      if (got == 0) action = LZMA_FINISH;
    }
    ret = lzma_code(&stream, action);
    // Output is written when the buffer is full or the stream ends. With 262044 of the 262144
    // bytes still free at the end, 100 are written.
    if (stream.avail_out == 0 || ret == LZMA_STREAM_END) {
      Check(out.Write(output.data(), output.size() - stream.avail_out, error), error);
      stream.next_out = output.data();
      stream.avail_out = output.size();
    }
    if (ret == LZMA_STREAM_END) break;
    if (ret != LZMA_OK) throw LzmaFailure(CoderError(ret));
    // One report per input block: a 600 KiB file read in full blocks reports 256, 512 and 600 KiB,
    // and the full size is reported once more after the commit.
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      Report(progress, fileSize, static_cast<std::int64_t>(stream.total_in));
    }
  }
  // The header already states the size measured at the start. If the file grew or shrank since,
  // header and stream would disagree, so the run fails before the commit and the temporary file is
  // removed.
  if (stream.total_in != size) {
    throw LzmaFailure("'" + info.InPath + "' changed while it was compressed");
  }
  Check(out.Commit(error), error);
  Report(progress, fileSize, fileSize);
}

constexpr std::uint64_t kDecoderMemoryLimit = 64ull << 20;

void RunDeCompress(const ZipHelper::FileChangeInfo& info, ZipHelper::CodeProgress* progress) {
  std::string error;
  ZipHelperFiles::InputFile in;
  Check(in.Open(info.InPath, error), error);

  std::vector<std::uint8_t> input(kBufferSize);
  std::vector<std::uint8_t> output(kBufferSize);
  // The header goes to the decoder with the rest; its size field is read here for progress.
  std::size_t buffered = 0;
  // A read may return less than asked, so it repeats until the 13 header bytes are there. Whatever
  // came along beyond them stays in the buffer for the decoder.
  while (buffered < kHeaderSize) {
    std::size_t got = 0;
    Check(in.Read(input.data() + buffered, input.size() - buffered, got, error), error);
    if (got == 0) break;
    buffered += got;
  }
  if (buffered < kHeaderSize) throw LzmaFailure("'" + info.InPath + "' has no complete header");
  std::uint64_t storedSize = 0;
  // Goes from input[12] down to input[5], as the lowest byte is stored first: E8 03 and six zero
  // bytes give 1000.
  for (int i = 7; i >= 0; --i) storedSize = (storedSize << 8) | input[5 + static_cast<std::size_t>(i)];
  // An unknown size becomes -1 here, and the progress delegate receives that as the total.
  const auto fileSize = static_cast<std::int64_t>(storedSize);
  // All bits set: the size is unknown and an end marker ends the stream.
  const bool sizeKnown = storedSize != ~std::uint64_t{0};
  const std::uint64_t limit = info.MaxOutputBytes;
  // Compared unsigned, so a size with the top bit set counts as huge, not as negative. A size
  // equal to the limit passes, and a limit of 0 admits only empty content.
  if (sizeKnown && storedSize > limit) {
    throw LzmaFailure("'" + info.InPath + "' claims " + std::to_string(storedSize) +
                      " bytes, more than the limit of " + std::to_string(limit));
  }

  ZipHelperFiles::TempOutputFile out;
  Check(out.Open(info.OutPath, error), error);

  lzma_stream stream = LZMA_STREAM_INIT;
  // The dictionary size comes from the file: without a limit a few bytes could ask for
  // gigabytes. The compressor writes 4 MiB; 64 MiB leaves room for files of other coders.
  lzma_ret ret = lzma_alone_decoder(&stream, kDecoderMemoryLimit);
  if (ret != LZMA_OK) throw LzmaFailure(CoderError(ret));
  const std::unique_ptr<lzma_stream, StreamEnd> guard(&stream);

  stream.next_in = input.data();
  stream.avail_in = buffered;
  stream.next_out = output.data();
  stream.avail_out = output.size();
  lzma_action action = LZMA_RUN;
  for (;;) {
    if (stream.avail_in == 0 && action == LZMA_RUN) {
      std::size_t got = 0;
      Check(in.Read(input.data(), input.size(), got, error), error);
      stream.next_in = input.data();
      stream.avail_in = got;
      if (got == 0) action = LZMA_FINISH;
    }
    ret = lzma_code(&stream, action);
    // Needed for streams of unknown size, whose header gives nothing to check beforehand. It comes
    // before the write, so a block that crosses the limit is not written.
    if (stream.total_out > limit) {
      throw LzmaFailure("'" + info.InPath + "' expands beyond the limit of " + std::to_string(limit) + " bytes");
    }
    if (stream.avail_out == 0 || ret == LZMA_STREAM_END) {
      Check(out.Write(output.data(), output.size() - stream.avail_out, error), error);
      stream.next_out = output.data();
      stream.avail_out = output.size();
      if (ret != LZMA_STREAM_END) {
        Report(progress, fileSize, static_cast<std::int64_t>(stream.total_out));
      }
    }
    if (ret == LZMA_STREAM_END) break;
    // A file cut short ends here: after LZMA_FINISH with no input left, lzma_code soon returns
    // LZMA_BUF_ERROR, which keeps the loop from running forever.
    if (ret != LZMA_OK) throw LzmaFailure(CoderError(ret));
  }
  Check(out.Commit(error), error);
}

// Turns an exception from the routine into a log line and false. The order of the handlers counts:
// LzmaFailure and std::bad_alloc derive from std::exception and must come before it.
bool Run(const char* name, const ZipHelper::FileChangeInfo& info, const char* doneText,
         void (*routine)(const ZipHelper::FileChangeInfo&, ZipHelper::CodeProgress*)) {
  const std::string prefix = std::string("[ZipHelper.") + name + "]: ";
  try {
    std::unique_ptr<ZipHelper::CodeProgress> progress;
    if (info.Progress) progress = std::make_unique<ZipHelper::CodeProgress>(info.Progress);
    routine(info, progress.get());
    platform::log::info(doneText);
    return true;
  } catch (const LzmaFailure& e) {
    platform::log::error(prefix + e.what());
  } catch (const std::bad_alloc&) {
    platform::log::error(prefix + "out of memory");
  } catch (const std::exception& e) {
    platform::log::error(prefix + "error: " + e.what());
  } catch (...) {
    platform::log::error(prefix + "unknown failure");
  }
  return false;
}

// Runs the job on a detached thread. The closure owns info and a copy of onFinished, since the
// caller's objects may be gone before it runs. name is kept as a pointer, so it must be a string
// that lives on, such as the literals passed below.
void RunAsync(bool (*routine)(const ZipHelper::FileChangeInfo&), const char* name,
              ZipHelper::FileChangeInfo info, const ZipHelper::FinishedDelegate& onFinished) {
  const auto finish = [name](const ZipHelper::FinishedDelegate& delegate, bool result) {
    if (!delegate) return;
    // An exception leaving the thread's function would end the process, so one from the delegate
    // is logged and dropped.
    try {
      delegate(result);
    } catch (...) {
      platform::log::error(std::string("[ZipHelper.") + name + "]: the finish callback failed");
    }
  };
  try {
    std::thread([routine, finish, info = std::move(info), onFinished] {
      finish(onFinished, routine(info));
    }).detach();
  } catch (const std::exception& e) {
    platform::log::error(std::string("[ZipHelper.") + name + "]: cannot start a thread: " +
                         e.what());
    // The thread did not start, so the delegate is called on the caller's thread. It is still
    // usable because the closure copied it instead of moving it.
    finish(onFinished, false);
  }
}

}  // namespace

void ZipHelper::CodeProgress::SetProgress(std::int64_t, std::int64_t) {}

void ZipHelper::CodeProgress::SetProgressPercent(std::int64_t fileSize,
                                                 std::int64_t processSize) {
  if (m_Progress) m_Progress(fileSize, processSize);
}

bool ZipHelper::Compress(const FileChangeInfo& info) {
  return Run("LZMACompress", info, "压缩完毕", &RunCompress);
}

bool ZipHelper::DeCompress(const FileChangeInfo& info) {
  return Run("LZMADeCompress", info, "解压完毕", &RunDeCompress);
}

bool ZipHelper::LZMACompress(const std::string& inPath, const std::string& outPath,
                             ProgressDelegate progress) {
  return Compress(FileChangeInfo{inPath, outPath, std::move(progress)});
}

void ZipHelper::LZMACompressAsync(const std::string& inPath, const std::string& outPath,
                                  ProgressDelegate progress, FinishedDelegate onFinished) {
  RunAsync(&ZipHelper::Compress, "LZMACompressAsync",
           FileChangeInfo{inPath, outPath, std::move(progress)}, onFinished);
}

bool ZipHelper::LZMADeCompress(const std::string& inPath, const std::string& outPath,
                               ProgressDelegate progress, std::uint64_t maxOutputBytes) {
  return DeCompress(FileChangeInfo{inPath, outPath, std::move(progress), maxOutputBytes});
}

void ZipHelper::LZMADeCompressAsync(const std::string& inPath, const std::string& outPath,
                                    ProgressDelegate progress, FinishedDelegate onFinished,
                                    std::uint64_t maxOutputBytes) {
  RunAsync(&ZipHelper::DeCompress, "LZMADeCompressAsync",
           FileChangeInfo{inPath, outPath, std::move(progress), maxOutputBytes}, onFinished);
}

}  // namespace Quorvel
