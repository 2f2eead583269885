// toml++, as the project uses it: the header-only form, so that no program
// depends on its shared library.
#pragma once

#ifndef TOML_HEADER_ONLY
#define TOML_HEADER_ONLY 1
#endif
#include <toml++/toml.h>
