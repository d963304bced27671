// The hosts' words in one language for one scope, and in Spanish, the default, again after.
#pragma once

#include "host/words.h"

class WordsIn {
 public:
  explicit WordsIn(const char* language) { host::speak_words_in(language); }
  ~WordsIn() { host::speak_words_in("es"); }
  WordsIn(const WordsIn&) = delete;
  WordsIn& operator=(const WordsIn&) = delete;
};
