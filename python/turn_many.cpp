#include "python/turn_many.h"

#include <pybind11/numpy.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command/proven_results.h"
#include "numtext/format_result.h"
#include "numtext/shown_decimals.h"
#include "python/batch_columns.h"
#include "python/block_pool.h"
#include "python/single_call.h"
#include "python/text_value.h"
#include "rows/methods.h"
#include "rows/turn_row.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

constexpr std::size_t kRowsPerBlock = 2048;
constexpr std::size_t kResults = 6;  // Y, W, A2, L, TF, TF2, in the order of ResultName
// A result's text in the texts table: its length, then its characters.
constexpr std::size_t kTextSlot = 24;
static_assert(kTextSlot > 23);  // FormatResult's longest text

// Writes the code points of a UTF-8 text (the texts here are valid UTF-8) to
// `out` and returns how many there are; writes none when out is null.
std::size_t CodePoints(std::string_view utf8, char32_t* out) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (out != nullptr) out[count] = c;
    i += length;
  }
  return count;
}

// A NumPy str array of the shape holding text(i) for each row i. Measured and
// written by the workers, without the GIL (text must allow that); made by
// numpy.zeros, so rows left empty cost nothing.
template <typename TextOf>
py::array StrArray(const std::vector<py::ssize_t>& shape, std::size_t rows, const TextOf& text) {
  const std::size_t blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
  std::vector<std::size_t> block_width(blocks, 1);
  {
    const py::gil_scoped_release unlocked;
    RunBlocks(blocks, [&](std::size_t block) {
      const std::size_t end = std::min(rows, (block + 1) * kRowsPerBlock);
      for (std::size_t i = block * kRowsPerBlock; i < end; ++i)
        block_width[block] = std::max(block_width[block], CodePoints(text(i), nullptr));
    });
  }
  const std::size_t width = *std::max_element(block_width.begin(), block_width.end());
  py::array out = py::module_::import("numpy").attr("zeros")(shape, py::dtype("<U" + std::to_string(width)));
  auto* data = static_cast<char32_t*>(out.mutable_data());
  {
    const py::gil_scoped_release unlocked;
    RunBlocks(blocks, [&](std::size_t block) {
      const std::size_t end = std::min(rows, (block + 1) * kRowsPerBlock);
      for (std::size_t i = block * kRowsPerBlock; i < end; ++i) CodePoints(text(i), data + i * width);
    });
  }
  return out;
}

// The rows' status words as a NumPy str array, as wide as the widest present.
py::array StatusArray(const std::vector<py::ssize_t>& shape, const std::vector<rows::RowStatus>& status) {
  constexpr std::size_t kStatuses = rows::kRowStatusWords.size();
  std::array<bool, kStatuses> present{};
  for (const rows::RowStatus s : status) present[static_cast<std::size_t>(s)] = true;
  std::size_t width = 1;
  for (std::size_t s = 0; s < kStatuses; ++s) {
    if (present[s]) width = std::max(width, rows::RowStatusWord(static_cast<rows::RowStatus>(s)).size());
  }
  // Each word as its elements hold it: ASCII, one code point a byte, NUL-padded.
  std::array<std::vector<char32_t>, kStatuses> elements;
  for (std::size_t s = 0; s < kStatuses; ++s) {
    const std::string_view word = rows::RowStatusWord(static_cast<rows::RowStatus>(s));
    elements[s].assign(width, U'\0');
    for (std::size_t i = 0; i < std::min(width, word.size()); ++i) elements[s][i] = static_cast<char32_t>(word[i]);
  }
  py::array out(py::dtype("<U" + std::to_string(width)), shape);
  auto* data = static_cast<char32_t*>(out.mutable_data());
  for (std::size_t i = 0; i < status.size(); ++i) {
    std::memcpy(data + i * width, elements[static_cast<std::size_t>(status[i])].data(), width * sizeof(char32_t));
  }
  return out;
}

// A NumPy str array of the shape, empty but for the rows given.
py::array SparseStrArray(const std::vector<py::ssize_t>& shape,
                         const std::vector<std::pair<std::size_t, std::string>>& texts) {
  std::size_t width = 1;
  for (const auto& [row, text] : texts) width = std::max(width, CodePoints(text, nullptr));
  py::array out = py::module_::import("numpy").attr("zeros")(shape, py::dtype("<U" + std::to_string(width)));
  auto* data = static_cast<char32_t*>(out.mutable_data());
  for (const auto& [row, text] : texts) CodePoints(text, data + row * width);
  return out;
}

// Where the workers put the rows: every row has its own places, so the workers
// write without a lock except for the rare messages.
struct Outputs {
  std::array<double*, kResults> values{};
  rows::RowStatus* status = nullptr;
  char* texts = nullptr;  // rows * kResults slots, or none
  std::mutex messages_mutex;
  std::vector<std::pair<std::size_t, std::string>> messages;
};

// A proven row (command/proven_results.h): every result column written once,
// the texts' values straight from their counts (ShownValue: what TextValue
// reads from the texts), NaN for the results the method does not have.
void StoreProven(std::size_t i, const ProvenResults& proven, Outputs& out) {
  out.status[i] = rows::RowStatus::Ok;
  std::array<double, kResults> values;
  values.fill(std::numeric_limits<double>::quiet_NaN());
  for (std::size_t p = 0; p < proven.count; ++p) {
    const ProvenResult& result = proven.results[p];
    const auto r = static_cast<std::size_t>(result.name);
    values[r] = ShownValue(result.shown);
    if (out.texts != nullptr) {
      char* slot = out.texts + (i * kResults + r) * kTextSlot;
      slot[0] = static_cast<char>(FormatThousandthsTo(result.shown, slot + 1));
    }
  }
  for (std::size_t r = 0; r < kResults; ++r) {
    if (out.values[r] != nullptr) out.values[r][i] = values[r];
  }
}

void CalculateBlock(std::size_t first, std::size_t end, const MethodColumn& methods,
                    const std::array<const InputColumn*, 4>& inputs, const TurnOptions& options, Outputs& out) {
  // The rows of each method proven together; the others calculated one by one.
  const auto entries_at = [&](std::size_t i) {
    return TurnEntries{inputs[0]->At(i), inputs[1]->At(i), inputs[2]->At(i), inputs[3]->At(i)};
  };
  std::array<std::vector<std::size_t>, 3> rows_of;
  for (std::size_t i = first; i < end; ++i) {
    if (const std::optional<TTurnMode> mode = methods.At(i)) rows_of[static_cast<std::size_t>(*mode)].push_back(i);
  }
  std::vector<bool> proven_row(end - first);
  for (std::size_t m = 0; m < rows_of.size(); ++m) {
    const std::vector<std::size_t>& rows = rows_of[m];
    ProveResultsOfMany(
        static_cast<TTurnMode>(m), rows.size(), [&](std::size_t j) { return entries_at(rows[j]); }, options,
        [&](std::size_t j, const ProvenResults& proven) {
          StoreProven(rows[j], proven, out);
          proven_row[rows[j] - first] = true;
        });
  }

  rows::TurnRow row;
  std::vector<std::pair<std::size_t, std::string>> messages;
  for (std::size_t i = first; i < end; ++i) {
    if (proven_row[i - first]) continue;
    const std::optional<TTurnMode> mode = methods.At(i);
    const TurnEntries entries = entries_at(i);
    for (double* values : out.values) {
      if (values != nullptr) values[i] = std::numeric_limits<double>::quiet_NaN();
    }
    row.Reset();
    if (mode) {
      row.CalculateEntries(*mode, entries, options);
    } else {
      row.Fail(rows::UnknownMethodText(methods.WordAt(i)));
    }
    const rows::RowTexts texts = row.Texts({});
    out.status[i] = row.Status();
    for (std::size_t r = 0; r < kResults; ++r) {
      const auto shown = texts.Result(static_cast<ResultName>(r));
      if (!shown) continue;
      const std::string_view text = *shown;
      out.values[r][i] = TextValue(text);
      if (out.texts != nullptr) {
        char* slot = out.texts + (i * kResults + r) * kTextSlot;
        slot[0] = static_cast<char>(text.size());
        text.copy(slot + 1, kTextSlot - 1);
      }
    }
    if (!texts.Message().empty()) messages.emplace_back(i, texts.Message());
  }
  if (!messages.empty()) {
    const std::lock_guard lock(out.messages_mutex);
    for (auto& m : messages) out.messages.push_back(std::move(m));
  }
}

}  // namespace

py::dict TurnMany(py::handle methods, py::handle A1, py::handle Q1, py::handle K, py::handle Q2, py::handle per,
                  bool toolfaces, bool texts) {
  const TurnOptions options{RateBasis(per), toolfaces};
  // Without the toolfaces the rows carry four results: TF and TF2 are left out.
  const std::size_t results = toolfaces ? kResults : kResults - 2;
  const std::vector<py::array> arrays{AsArray(methods), AsArray(A1), AsArray(Q1), AsArray(K), AsArray(Q2)};
  const std::vector<py::ssize_t> shape = BroadcastShape(arrays);
  std::size_t rows = 1;
  for (const py::ssize_t d : shape) rows *= static_cast<std::size_t>(d);

  const MethodColumn method_column(arrays[0], shape);
  const InputColumn a1(arrays[1], shape, "A1"), q1(arrays[2], shape, "Q1"), k(arrays[3], shape, "K"),
      q2(arrays[4], shape, "Q2");

  std::array<py::array_t<double>, kResults> values;
  Outputs out;
  for (std::size_t r = 0; r < results; ++r) {
    values[r] = py::array_t<double>(shape);
    out.values[r] = values[r].mutable_data();
  }
  std::vector<rows::RowStatus> status(rows);
  out.status = status.data();
  std::vector<char> text_table(texts ? rows * kResults * kTextSlot : 0);
  if (texts) out.texts = text_table.data();

  {
    const py::gil_scoped_release unlocked;
    const std::array<const InputColumn*, 4> inputs{&a1, &q1, &k, &q2};
    RunBlocks((rows + kRowsPerBlock - 1) / kRowsPerBlock, [&](std::size_t block) {
      const std::size_t first = block * kRowsPerBlock;
      CalculateBlock(first, std::min(rows, first + kRowsPerBlock), method_column, inputs, options, out);
    });
  }

  py::dict result;
  for (std::size_t r = 0; r < results; ++r) result[ResultNameText(static_cast<ResultName>(r))] = values[r];
  result["status"] = StatusArray(shape, status);
  result["message"] = SparseStrArray(shape, out.messages);
  if (texts) {
    py::dict text_arrays;
    for (std::size_t r = 0; r < results; ++r) {
      text_arrays[ResultNameText(static_cast<ResultName>(r))] = StrArray(shape, rows, [&](std::size_t i) {
        const char* slot = text_table.data() + (i * kResults + r) * kTextSlot;
        return std::string_view(slot + 1, static_cast<unsigned char>(slot[0]));
      });
    }
    result["texts"] = text_arrays;
  }
  return result;
}

}  // namespace azturn::python
