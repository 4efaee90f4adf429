// The option scanner on argument vectors built from arbitrary bytes: the
// first zero-terminated field is the option string, every further one an
// argument. Every letter, value and free argument is taken, as a program
// does; the scanner must come to its end ('0'). Every value is read as a
// number option value of both kinds, as the programs read theirs.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GetOption.h"
#include "OptionNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      fields.emplace_back();
    else
      fields.back() += (char)data[i];
  }
  const std::string optionString = fields.front();
  std::vector<char *> arguments;
  std::string program = "program";
  arguments.push_back(&program[0]);
  for (size_t i = 1; i < fields.size(); ++i) arguments.push_back(&fields[i][0]);
  arguments.push_back(nullptr);

  const int count = (int)arguments.size() - 1;
  EchoCommandLine(count, arguments.data());
  GetOption options(count, arguments.data(), optionString.c_str());
  // Each argument yields at most one letter, and '?' may come once more:
  // beyond that the scanner would never end.
  size_t limit = arguments.size() + 1;
  for (char letter; (letter = options.NextOption()) != '0';) {
    if (limit-- == 0) __builtin_trap();
    const size_t at = options.mOptionString.find(letter);
    if (at + 1 < options.mOptionString.size() && options.mOptionString[at + 1] == ':') {
      const std::string value = options.NextArg();
      int whole = 0;
      double decimal = 0;
      float narrow = 0;
      const WholeValue kind = ReadWholeValue(value, whole);
      if (kind != WholeValue::kNumber) WholeValueRefusal("-x", kind, value);
      if (!ReadDecimalValue(value, decimal)) DecimalValueRefusal("-x", value);
      // A whole number is a decimal number too, of the same value.
      if (kind == WholeValue::kNumber && (!ReadDecimalValue(value, narrow) ||
                                          decimal != static_cast<double>(whole)))
        __builtin_trap();
    }
  }
  for (size_t i = 0; i < fields.size(); ++i) options.GetFreeArg();
  return 0;
}
