// The compiler's chief header: project, files, words, image and the compile run.
#pragma once

#include "compiler/compile_run.h"
#include "compiler/project.h"
#include "compiler/project_files.h"
#include "compiler/search_path.h"
#include "compiler/zt4_word.h"
#include "util/comp_status.h"
