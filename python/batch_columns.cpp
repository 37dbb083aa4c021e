#include "python/batch_columns.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "python/inputs.h"
#include "rows/methods.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

py::module_ NumPy() { return py::module_::import("numpy"); }

std::string TypeName(py::handle value) { return py::str(value.get_type().attr("__name__")); }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The element of a text or object array: a text (appended to `texts`) or a number.
struct Element {
  bool number = false;
  double value = 0;
  std::size_t offset = 0, length = 0;  // in `texts`
};

// Goes through the elements of a str ('U') or object ('O') array in C order.
template <typename Visit>
void ForEachElement(const py::array& array, Visit&& visit) {
  const py::array contiguous = NumPy().attr("ascontiguousarray")(array);
  const auto* bytes = static_cast<const char*>(contiguous.data());
  const auto size = static_cast<std::size_t>(contiguous.size());
  const auto item = static_cast<std::size_t>(contiguous.itemsize());
  for (std::size_t i = 0; i < size; ++i) visit(bytes + i * item, item);
}

std::vector<Element> ReadElements(const py::array& array, const char* argument, std::string& texts) {
  std::vector<Element> elements;
  elements.reserve(static_cast<std::size_t>(array.size()));
  const char kind = array.dtype().kind();
  if (kind == 'U') {
    // Fixed-width UCS-4, padded with NULs.
    ForEachElement(array, [&](const char* at, std::size_t item) {
      Element e;
      e.offset = texts.size();
      for (std::size_t i = 0; i + 4 <= item; i += 4) {
        char32_t c;
        std::memcpy(&c, at + i, 4);
        if (c == 0) break;
        AppendUtf8(texts, c);
      }
      e.length = texts.size() - e.offset;
      elements.push_back(e);
    });
    return elements;
  }
  ForEachElement(array, [&](const char* at, std::size_t) {
    PyObject* object;
    std::memcpy(&object, at, sizeof object);
    Element e;
    if (PyFloat_CheckExact(object)) {
      e.number = true;
      e.value = PyFloat_AS_DOUBLE(object);
    } else if (PyUnicode_Check(object)) {
      Py_ssize_t length = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(object, &length);
      if (utf8 == nullptr) throw py::error_already_set();
      e.offset = texts.size();
      e.length = static_cast<std::size_t>(length);
      texts.append(utf8, e.length);
    } else {
      // An int, a NumPy scalar or another number: as the single calls take it.
      const HeldInput held(object, argument);
      e.number = true;
      e.value = held.NumberValue();
    }
    elements.push_back(e);
  });
  return elements;
}


// Equal elements, compared a character (four bytes) at a time in place: a
// method word differs from another in its first character.
bool SameBytes(const char* a, const char* b, std::size_t size) {
  for (std::size_t i = 0; i < size; i += 4) {
    std::uint32_t x, y;
    std::memcpy(&x, a + i, 4);
    std::memcpy(&y, b + i, 4);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

py::array AsArray(py::handle argument) {
  if (py::isinstance<py::array>(argument)) return py::reinterpret_borrow<py::array>(argument);
  return NumPy().attr("array")(argument, py::arg("dtype") = py::dtype("O"));
}

std::vector<py::ssize_t> BroadcastShape(const std::vector<py::array>& arrays) {
  py::tuple shapes(arrays.size());
  for (std::size_t i = 0; i < arrays.size(); ++i) shapes[i] = arrays[i].attr("shape");
  const py::tuple shape = NumPy().attr("broadcast_shapes")(*shapes);
  return shape.cast<std::vector<py::ssize_t>>();
}

RowIndex::RowIndex(const py::array& array, const std::vector<py::ssize_t>& shape) {
  const bool same = static_cast<std::size_t>(array.ndim()) == shape.size() &&
                    std::equal(shape.begin(), shape.end(), array.shape());
  if (same) return;
  const py::module_ np = NumPy();
  const py::object elements = np.attr("arange")(array.size(), py::arg("dtype") = "int64").attr("reshape")(array.attr("shape"));
  const auto rows = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(
      np.attr("broadcast_to")(elements, py::tuple(py::cast(shape))));
  index_.assign(rows.data(), rows.data() + rows.size());
}

InputColumn::InputColumn(const py::array& array, const std::vector<py::ssize_t>& shape, const char* argument)
    : index_(array, shape) {
  const char kind = array.dtype().kind();
  if (kind == 'b') throw py::type_error(std::string(argument) + ": a bool array is not numbers; give numbers or str");
  if (kind == 'f' || kind == 'i' || kind == 'u') {
    number_array_ = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
    if (!number_array_) throw py::error_already_set();
    numbers_ = number_array_.data();
    return;
  }
  if (kind != 'U' && kind != 'O') {
    throw py::type_error(std::string(argument) + ": expected numbers or str, got an array of " +
                         std::string(py::str(array.dtype())));
  }
  const std::vector<Element> elements = ReadElements(array, argument, texts_);
  entries_.reserve(elements.size());
  for (const Element& e : elements) {
    entries_.push_back(e.number ? InputEntry::Number(e.value) : InputEntry(std::string_view(texts_).substr(e.offset, e.length)));
  }
}

// The first few words are looked through in turn; many more (a column of
// mistakes) through a hash table.
constexpr std::size_t kLookedThrough = 16;

std::optional<std::uint32_t> MethodColumn::FindWord(std::string_view word) const {
  const std::size_t looked_through = std::min(words_.size(), kLookedThrough);
  for (std::size_t i = 0; i < looked_through; ++i) {
    if (words_[i] == word) return static_cast<std::uint32_t>(i);
  }
  if (words_.size() <= kLookedThrough) return std::nullopt;
  const auto later = later_words_.find(std::string(word));
  if (later == later_words_.end()) return std::nullopt;
  return later->second;
}

std::uint32_t MethodColumn::AddWord(std::string_view word) {
  const auto index = static_cast<std::uint32_t>(words_.size());
  if (index >= kLookedThrough) later_words_.emplace(word, index);
  words_.emplace_back(word);
  modes_.push_back(rows::ParseMethodName(word));
  return index;
}

std::string MethodColumn::UnicodeWord(const char* element) const {
  std::string word;
  for (std::size_t i = 0; i + 4 <= item_; i += 4) {
    char32_t c;
    std::memcpy(&c, element + i, 4);
    if (c == 0) break;
    AppendUtf8(word, c);
  }
  return word;
}

MethodColumn::MethodColumn(const py::array& array, const std::vector<py::ssize_t>& shape) : index_(array, shape) {
  const char kind = array.dtype().kind();
  if (kind != 'U' && kind != 'O') {
    throw py::type_error("methods: expected str (ninety, hold or full), got an array of " +
                         std::string(py::str(array.dtype())));
  }
  if (kind == 'U') {
    unicode_ = NumPy().attr("ascontiguousarray")(array);
    unicode_data_ = static_cast<const char*>(unicode_.data());
    item_ = static_cast<std::size_t>(unicode_.itemsize());
    for (const TTurnMode mode :
         {TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn, TTurnMode::FullPowerTurn}) {
      const std::string_view word = rows::MethodWord(mode);
      if (word.size() * 4 > item_) continue;  // no element this wide holds it
      std::string element(item_, '\0');
      for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<char32_t>(static_cast<unsigned char>(word[i]));
        std::memcpy(element.data() + 4 * i, &c, 4);
      }
      method_elements_.emplace_back(std::move(element), mode);
    }
    return;
  }
  word_of_.reserve(static_cast<std::size_t>(array.size()));
  ForEachElement(array, [&](const char* at, std::size_t) {
    PyObject* object;
    std::memcpy(&object, at, sizeof object);
    if (!PyUnicode_Check(object)) {
      throw py::type_error("methods: expected str (ninety, hold or full), got " + TypeName(object));
    }
    Py_ssize_t length = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(object, &length);
    if (utf8 == nullptr) throw py::error_already_set();
    const std::string_view word(utf8, static_cast<std::size_t>(length));
    const std::optional<std::uint32_t> found = FindWord(word);
    word_of_.push_back(found ? *found : AddWord(word));
  });
}

std::optional<TTurnMode> MethodColumn::At(std::size_t row) const {
  if (unicode_data_ == nullptr) return modes_[word_of_[index_(row)]];
  const char* element = unicode_data_ + index_(row) * item_;
  for (const auto& [bytes, mode] : method_elements_) {
    if (SameBytes(element, bytes.data(), item_)) return mode;
  }
  // Not a method word as NumPy pads it: read as the word it is.
  return rows::ParseMethodName(UnicodeWord(element));
}

std::string MethodColumn::WordAt(std::size_t row) const {
  if (unicode_data_ == nullptr) return words_[word_of_[index_(row)]];
  return UnicodeWord(unicode_data_ + index_(row) * item_);
}

}  // namespace azturn::python
