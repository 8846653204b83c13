# Checks the one direction of the layers: run by ctest (test "layers") as
#   cmake -DSRC=<src folder> -DWIDGET_HEADERS=<QtWidgets include folder> -DTOP=<CMakeLists.txt>
#         [-DCOMPILE_COMMANDS=<the build's compile_commands.json> [-DCOMMANDS_SRC=<the src
#         folder those commands name>] [-DBUILD=<the build folder, where the build generates
#         headers (the commands' own by default)> [-DCOMMANDS_BUILD=<the build folder those
#         commands name (the one holding them by default)>]] [-DINCLUDES=<include folders, "|"
#         between>] [-DCXX=<compiler>] -P CheckLayers.cmake
# Every top folder of src/ is a layer (a file directly in src/ is the program's own). A file
# may include its own layer and the layers below it, never a sibling subsystem:
#   platform < data < core < ui < reports/engine < the subsystem windows < app < the program
# What is judged is what the build compiles: each source is preprocessed with the build's
# own command for it (every definition, Qt's module macros among them, and its include
# folders), once in each configuration the project builds (the release build with NDEBUG,
# the sanitized build without it: [-DCONFIGURATIONS=<the flags each adds, "|" between>]),
# and every include at every depth of what the compiler opened (its -H tree) is an edge from
# the file that included it, so a condition, a macro an including file sets for its header
# (or a name a macro builds), or a header of another Qt module cannot hide one. Each file is
# also preprocessed on its own (with its folder library's command), so an include under a
# condition no source meets is judged too. Beside what the build compiles, every include
# directive of every file is read as written, under whatever condition it stands (NDEBUG,
# a macro an including file sets after a "#pragma once" header was already opened, a
# configuration the check does not build), and judged by the file the compiler would open
# for it on that file's include path. Headers the build generates (the files in a folder of
# the build on a layer's include path) are judged as files of the lowest layer whose include
# path holds them, both as read and as compiled. An include is judged by the file the
# preprocessor opens, so the way it is written does not matter: a macro naming the header, a
# comment or a line break inside the directive, "./", "//" or ".." in the path, a link. A
# name the compiler finds nowhere is judged as the path below src/ it names. A path that
# climbs with ".." into the tree is refused wherever it leads. The core reaches no widget
# header, neither itself nor through any header, the project's or Qt's. Only the data layer
# includes the engine's header (every other layer reaches the database through it). The
# build links without a cyclic group.
cmake_minimum_required(VERSION 3.25)
set(_subsystems sales receipt items customers stock closing reports settings)
set(_own_layers platform data core ui app)
set(_rank_platform 0)
set(_rank_data 1)
set(_rank_core 2)
set(_rank_ui 3)
set(_rank_engine 4)
set(_rank_subsystem 5)
set(_rank_app 6)
set(_rank_program 7)

# The layer of a path below src/ ("sales/Tpenjualan.h" -> sales), with its rank; -1 for a
# top folder that is in no layer.
function(_layer_of path out_name out_rank)
  if(path MATCHES "^reports/engine/")
    set(${out_name} "reports/engine" PARENT_SCOPE)
    set(${out_rank} ${_rank_engine} PARENT_SCOPE)
    return()
  endif()
  if(NOT path MATCHES "/")
    set(${out_name} "program" PARENT_SCOPE)
    set(${out_rank} ${_rank_program} PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[^/]+" _top "${path}")
  if(_top IN_LIST _subsystems)
    set(${out_name} "${_top}" PARENT_SCOPE)
    set(${out_rank} ${_rank_subsystem} PARENT_SCOPE)
  elseif(_top IN_LIST _own_layers)
    set(${out_name} "${_top}" PARENT_SCOPE)
    set(${out_rank} ${_rank_${_top}} PARENT_SCOPE)
  else()
    set(${out_name} "${_top}" PARENT_SCOPE)
    set(${out_rank} -1 PARENT_SCOPE)
  endif()
endfunction()

set(_errors "")

# Every top folder has a layer: a folder in none would be checked against nothing.
file(GLOB _tops LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
foreach(t IN LISTS _tops)
  if(IS_DIRECTORY ${SRC}/${t})
    _layer_of("${t}/" _name _rank)
    if(_rank LESS 0)
      string(APPEND _errors "src/${t}: a folder in no layer (give it one in cmake/CheckLayers.cmake and docs/ARCHITECTURE.md)\n")
    endif()
  endif()
endforeach()

if(NOT CXX)
  set(CXX c++)
endif()
# The configurations the project builds, each as the flags it puts after the build's own
# command: the release build (NDEBUG) and the sanitized build of scripts/test-sanitized.sh
# (no NDEBUG, the sanitizers on), whatever configuration the build at hand has. What the
# compiler follows in any of them is judged ("|" between them).
if(NOT DEFINED CONFIGURATIONS)
  set(CONFIGURATIONS "-DNDEBUG|-UNDEBUG -fsanitize=address,undefined")
endif()
string(REPLACE "|" ";" _configurations "${CONFIGURATIONS}")
# Only the directives count: a compiler that can leave the rest of the text unexpanded
# (GCC's -fdirectives-only) is asked to; it opens the same files in about half the time.
execute_process(COMMAND ${CXX} -fdirectives-only -E -x c++ /dev/null RESULT_VARIABLE _directives_only OUTPUT_QUIET
                ERROR_QUIET)
if(_directives_only EQUAL 0)
  list(TRANSFORM _configurations APPEND " -fdirectives-only")
endif()
file(REAL_PATH "${SRC}" _src_real)
# Qt's folders: those given, else the QtWidgets folder's parent and its Qt* folders. They
# make the command of a file the build does not name when no compile commands are given.
string(REPLACE "|" ";" _inc_dirs "${INCLUDES}")
if(WIDGET_HEADERS AND NOT INCLUDES)
  get_filename_component(_qt_base "${WIDGET_HEADERS}" DIRECTORY)
  file(GLOB _qt_dirs LIST_DIRECTORIES true "${_qt_base}/Qt*")
  list(APPEND _inc_dirs "${_qt_base}" ${_qt_dirs})
endif()
set(_widgets_real "")
set(_widgets_parent "")
if(WIDGET_HEADERS)
  file(REAL_PATH "${WIDGET_HEADERS}" _widgets_real)
  get_filename_component(_widgets_parent "${_widgets_real}" DIRECTORY)
endif()

# A name found nowhere is given an empty stand-in in a folder searched last, so the
# preprocessor goes on past it and the name is still judged. The folder lies deep enough that
# a name climbing with ".." stays inside the work folder.
string(RANDOM LENGTH 12 _tag)
set(_work "${CMAKE_CURRENT_BINARY_DIR}/.layers-${_tag}")
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(_work "$ENV{TMPDIR}/layers-${_tag}")
elseif(IS_DIRECTORY /tmp)
  set(_work "/tmp/layers-${_tag}")
endif()
file(MAKE_DIRECTORY "${_work}/out" "${_work}/cmd" "${_work}/stub/1/2/3/4/5/6/7/8")
file(REAL_PATH "${_work}" _work)
set(_stub_root "${_work}/stub")
set(_stub_dir "${_stub_root}/1/2/3/4/5/6/7/8")
# Stand-ins for names found nowhere that name one of Qt's widget headers ("QWidget" where the
# widget folder is not on a layer's include path): judged as that widget header.
file(WRITE "${_work}/widget-stubs" "")

# The command each file is preprocessed with: the build's own (its compile commands: every
# definition, include folder and flag the compiler gets, NDEBUG and Qt's module definitions
# among them), run to preprocess only. A file the build does not compile (a header no source
# reaches, a tree of the check's own tests) takes the command of a source of its folder's
# library; with no compile commands at all, the project's include path alone.
function(_shell_quote out)
  set(_q "")
  foreach(a IN LISTS ARGN)
    string(REPLACE "'" "'\\''" a "${a}")
    string(APPEND _q " '${a}'")
  endforeach()
  set(${out} "${_q}" PARENT_SCOPE)
endfunction()
set(_default_flags -std=c++20 -fPIC "-I${_src_real}")
foreach(d IN LISTS _inc_dirs)
  list(APPEND _default_flags "-I${d}")
endforeach()
_shell_quote(_default_cmd "${CXX}" ${_default_flags})
set(_default_dir "${_src_real}")
# One entry of the compile commands (_f, _c, _d): its command kept for its file, made to
# preprocess only. Qt's generated sources (moc) and the tests are not the layers' own files.
macro(_take_command)
  string(FIND "${_f}" "${COMMANDS_SRC}/" _at)
  if(_at EQUAL 0)
    string(LENGTH "${COMMANDS_SRC}/" _l)
    string(SUBSTRING "${_f}" ${_l} -1 _rel)
    # To preprocess: no object, no compile step; the file comes last, named by the caller.
    string(REGEX REPLACE " -o [^ ]+" "" _c "${_c}")
    string(REGEX REPLACE " -c [^ ]+" "" _c "${_c}")
    string(REPLACE "${COMMANDS_SRC}/" "${_src_real}/" _c "${_c}")
    string(REGEX REPLACE "-I${COMMANDS_SRC}( |$)" "-I${_src_real}\\1" _c "${_c}")
    if(NOT COMMANDS_BUILD STREQUAL _build_real)
      string(REPLACE "${COMMANDS_BUILD}/" "${_build_real}/" _c "${_c}")
    endif()
    _note_generated("${_rel}" "${_c}")
    set(_cmd_of_${_rel} "${_c}")
    set(_dir_of_${_rel} "${_d}")
    string(REGEX MATCH "^[^/]+/" _top "${_rel}")
    if(_rel MATCHES "^reports/engine/")
      set(_top "reports/engine/")
    endif()
    if(NOT DEFINED _cmd_of_top_${_top})
      set(_cmd_of_top_${_top} "${_c}")
      set(_dir_of_top_${_top} "${_d}")
    endif()
  endif()
endmacro()
# The include folders of a command, in the order the compiler searches them: for a quoted
# name (after the including file's own folder) and for a name in angle brackets.
function(_search_of cmd out_quote out_angle)
  string(MD5 _key "${cmd}")
  if(NOT DEFINED _search_q_${_key})
    set(_iquote "")
    set(_i "")
    set(_isystem "")
    set(_after "")
    string(REGEX MATCHALL "(^| )(-iquote|-isystem|-idirafter|-I) *[^ ]+" _opts "${cmd}")
    foreach(o IN LISTS _opts)
      if(o MATCHES "^ ?(-iquote|-isystem|-idirafter|-I) *([^ ]+)$")
        set(_d "${CMAKE_MATCH_2}")
        if(CMAKE_MATCH_1 STREQUAL "-iquote")
          list(APPEND _iquote "${_d}")
        elseif(CMAKE_MATCH_1 STREQUAL "-I")
          list(APPEND _i "${_d}")
        elseif(CMAKE_MATCH_1 STREQUAL "-isystem")
          list(APPEND _isystem "${_d}")
        else()
          list(APPEND _after "${_d}")
        endif()
      endif()
    endforeach()
    set(_search_q_${_key} ${_iquote} ${_i} ${_isystem} ${_after} PARENT_SCOPE)
    set(_search_a_${_key} ${_i} ${_isystem} ${_after} PARENT_SCOPE)
    set(${out_quote} ${_iquote} ${_i} ${_isystem} ${_after} PARENT_SCOPE)
    set(${out_angle} ${_i} ${_isystem} ${_after} PARENT_SCOPE)
  else()
    set(${out_quote} ${_search_q_${_key}} PARENT_SCOPE)
    set(${out_angle} ${_search_a_${_key}} PARENT_SCOPE)
  endif()
endfunction()

# The folders of the build on the include path of a file's command: what the build generates
# there is judged as the lowest layer's whose path holds it, with that layer's command.
set(_gen_dirs "")
macro(_note_generated rel cmd)
  _layer_of("${rel}" _gl _grank)
  _search_of("${cmd}" _gq _ga)
  foreach(_gd IN LISTS _gq)
    if(IS_DIRECTORY "${_gd}")
      file(REAL_PATH "${_gd}" _gd)
      string(FIND "${_gd}/" "${_build_real}/" _gat)
      if(_gat EQUAL 0 AND _grank GREATER_EQUAL 0
         AND (NOT DEFINED _gen_rank_${_gd} OR _grank LESS _gen_rank_${_gd}))
        if(NOT _gd IN_LIST _gen_dirs)
          list(APPEND _gen_dirs "${_gd}")
        endif()
        set(_gen_rank_${_gd} ${_grank})
        set(_gen_layer_${_gd} "${_gl}")
        set(_gen_cmd_${_gd} "${cmd}")
      endif()
    endif()
  endforeach()
endmacro()

set(_build_real "")
if(COMPILE_COMMANDS)
  if(NOT COMMANDS_SRC)
    set(COMMANDS_SRC "${SRC}")
  endif()
  if(NOT COMMANDS_BUILD)
    get_filename_component(COMMANDS_BUILD "${COMPILE_COMMANDS}" DIRECTORY)
  endif()
  if(NOT BUILD)
    set(BUILD "${COMMANDS_BUILD}")
  endif()
  set(_build_real "${BUILD}")
  if(IS_DIRECTORY "${BUILD}")
    file(REAL_PATH "${BUILD}" _build_real)
  endif()
  # The file CMake writes holds each entry's keys on lines of their own; a value's quotes and
  # backslashes are escaped as JSON escapes them.
  # (Read as one text: the file's opening bracket would keep CMake from splitting its lines.)
  file(READ "${COMPILE_COMMANDS}" _json)
  string(REGEX MATCHALL "\n  \"(directory|command|file)\": \"[^\n]*" _json_lines "${_json}")
  set(_d "")
  set(_c "")
  foreach(line IN LISTS _json_lines)
    if(line MATCHES "^\n  \"(directory|command|file)\": \"(.*)\",?$")
      set(_key "${CMAKE_MATCH_1}")
      set(_v "${CMAKE_MATCH_2}")
      string(REPLACE "\\\\" "@kv-backslash@" _v "${_v}")
      string(REPLACE "\\\"" "\"" _v "${_v}")
      string(REPLACE "@kv-backslash@" "\\" _v "${_v}")
      if(_key STREQUAL "directory")
        set(_d "${_v}")
      elseif(_key STREQUAL "command")
        set(_c "${_v}")
      else()
        set(_f "${_v}")
        _take_command()
      endif()
    endif()
  endforeach()
endif()

# Every file below src/; a file another includes is read too, whatever its name ends in.
file(GLOB_RECURSE _all RELATIVE ${_src_real} ${_src_real}/*)
foreach(f IN LISTS _all)
  set(_is_file_${f} 1)
endforeach()
set(_batch "")
foreach(f IN LISTS _all)
  if(f MATCHES "\\.(h|cpp)$")
    list(APPEND _batch "${f}")
  endif()
endforeach()

# One file: its index, its command (a file holding it), the folder it runs in and its path.
# The compiler's -H list is the tree of every file it opened, one dot a level; awk keeps of it
# what the rules judge, as tab-separated records:
#   P <includer as printed> <included as printed>   an include of a file of the tree, a
#                                                   stand-in or the engine's header
#   W <the chain from the file to the first widget header, each as printed>
# A widget header's own includes are not followed further.
file(WRITE "${_work}/tree.awk" [=[
BEGIN { FS = "\n"; stack[0] = stack0; while ((getline w < stubs) > 0) widgetstub[stubdir "/" w] = 1 }
/^\.+ / {
  d = index($0, " ") - 1; p = substr($0, d + 2)
  if (skip && d > skipd) next
  skip = 0
  stack[d] = p
  parent = stack[d - 1]
  n = split(p, parts, "/"); base = parts[n]
  widget = (wdir != "" && (index(p, wdir "/") == 1 || index(p, wreal "/") == 1)) || (p in widgetstub)
  if (index(p, stubdir "/") == 1 && substr(p, length(stubdir) + 2, 10) == "QtWidgets/") widget = 1
  if (widget) {
    line = "W"
    for (i = 0; i <= d; i++) line = line "\t" stack[i]
    print line
    skip = 1; skipd = d
    next
  }
  if (index(p, src "/") == 1 || index(p, stubroot "/") == 1 || base == "sqlite3.h")
    print "P\t" parent "\t" p
}
]=])
set(_awk_args -v "src=${_src_real}" -v "stubroot=${_stub_root}" -v "stubdir=${_stub_dir}" -v "stubs=${_work}/widget-stubs"
    -v "wdir=${WIDGET_HEADERS}" -v "wreal=${_widgets_real}")
_shell_quote(_awk_quoted ${_awk_args})
# Each file is preprocessed once in each configuration the project builds, the build's own
# command with the configuration's flags after it.
set(_configs_quoted "")
foreach(c IN LISTS _configurations)
  string(REPLACE "'" "" c "${c}")
  string(APPEND _configs_quoted " '${c}'")
endforeach()
file(WRITE "${_work}/one.sh" "#!/bin/sh\n# one file: its index, its command's file, its folder, its path
i=$1; cmd=$(cat \"$2\"); out='${_work}/out'
x=''; case $4 in *.h) x='-x c++' ;; esac
: > \"$out/$i.err\"; : > \"$out/$i.txt\"
for cfg in${_configs_quoted}; do
  (cd \"$3\" && eval \"$cmd $cfg -E -H -o /dev/null -idirafter '${_stub_dir}' $x '$4'\") 2> \"$out/$i.raw\"
  grep 'fatal error' \"$out/$i.raw\" >> \"$out/$i.err\"
  awk -v \"stack0=$4\"${_awk_quoted} -f '${_work}/tree.awk' \"$out/$i.raw\" >> \"$out/$i.txt\"
done
rm -f \"$out/$i.raw\"\n")
file(WRITE "${_work}/run.sh" "#!/bin/sh\ncd '${_work}/out' && xargs -P \"$(nproc)\" -n 4 sh '${_work}/one.sh' < \"$1\"\n")

# The command of a file: its own, else its folder library's, else the default.
function(_command_of f out_cmd out_dir)
  string(REGEX MATCH "^[^/]+/" _top "${f}")
  if(f MATCHES "^reports/engine/")
    set(_top "reports/engine/")
  endif()
  if(DEFINED _cmd_of_${f})
    set(${out_cmd} "${_cmd_of_${f}}" PARENT_SCOPE)
    set(${out_dir} "${_dir_of_${f}}" PARENT_SCOPE)
  elseif(NOT _top STREQUAL "" AND DEFINED _cmd_of_top_${_top})
    set(${out_cmd} "${_cmd_of_top_${_top}}" PARENT_SCOPE)
    set(${out_dir} "${_dir_of_top_${_top}}" PARENT_SCOPE)
  else()
    set(${out_cmd} "${_default_cmd}" PARENT_SCOPE)
    set(${out_dir} "${_default_dir}" PARENT_SCOPE)
  endif()
endfunction()

# Every file is preprocessed twice over: each source with its whole tree, as the build
# compiles it (the macros an including file sets reach its headers), and each file of the
# tree on its own (an include under a condition no source meets is still an include of the
# tree). A name found nowhere stops the preprocessor: it gets a stand-in and the file runs
# again.
set(_index 0)
set(_rounds 0)
set(_records "")
while(_batch)
  math(EXPR _rounds "${_rounds} + 1")
  if(_rounds GREATER 50)
    string(APPEND _errors "the preprocessor kept meeting names found nowhere: ${_batch}\n")
    break()
  endif()
  set(_list "")
  set(_indexed "")
  foreach(f IN LISTS _batch)
    math(EXPR _index "${_index} + 1")
    _command_of("${f}" _c _d)
    file(WRITE "${_work}/cmd/${_index}" "${_c}")
    string(APPEND _list "${_index} '${_work}/cmd/${_index}' '${_d}' '${_src_real}/${f}'\n")
    list(APPEND _indexed "${_index}")
    set(_file_of_${_index} "${f}")
  endforeach()
  file(WRITE "${_work}/list" "${_list}")
  # A file the preprocessor refuses still lists what it opened; its exit status says nothing more.
  execute_process(COMMAND sh "${_work}/run.sh" "${_work}/list")
  set(_batch "")
  foreach(i IN LISTS _indexed)
    set(f "${_file_of_${i}}")
    file(READ "${_work}/out/${i}.err" _out)
    set(_missing "")
    if(_out MATCHES "fatal error: ([^:\n]+): No such file or directory")
      set(_missing "${CMAKE_MATCH_1}")
    elseif(_out MATCHES "fatal error: '([^'\n]+)' file not found")
      set(_missing "${CMAKE_MATCH_1}")
    endif()
    if(NOT _missing STREQUAL "")
      cmake_path(SET _stub NORMALIZE "${_stub_dir}/${_missing}")
      string(FIND "${_stub}" "${_stub_root}/" _at)
      # A stand-in made in this round (for another file run beside this one) serves it too;
      # one made before this file ran and still not opened is a name no stand-in can give.
      string(MAKE_C_IDENTIFIER "${_stub}" _stub_key)
      if(NOT _at EQUAL 0 OR (DEFINED _stub_round_${_stub_key} AND _stub_round_${_stub_key} LESS _rounds))
        string(APPEND _errors "${f}: includes ${_missing}, which the preprocessor cannot open\n")
        continue()
      endif()
      if(NOT DEFINED _stub_round_${_stub_key})
        file(WRITE "${_stub}" "")
        set(_stub_round_${_stub_key} ${_rounds})
        if(WIDGET_HEADERS AND EXISTS "${WIDGET_HEADERS}/${_missing}" AND NOT _missing MATCHES "\\.\\.")
          file(APPEND "${_work}/widget-stubs" "${_missing}\n")
        endif()
      endif()
      list(APPEND _batch "${f}")
      continue()
    endif()
    list(APPEND _records "${_work}/out/${i}.txt")
  endforeach()
endwhile()
# Every include of the whole build, once each.
set(_lines "")
if(_records)
  execute_process(COMMAND sort -u ${_records} OUTPUT_FILE "${_work}/records")
  file(STRINGS "${_work}/records" _lines)
endif()

# A path as printed, as the file it is: in the tree (its path below src/), a stand-in (the
# name found nowhere), or outside; and how it was written, for the messages.
function(_place printed out_file out_name out_written out_real)
  file(REAL_PATH "${printed}" _real)
  set(_to_file "")
  set(_name "")
  string(FIND "${_real}" "${_src_real}/" _in_tree)
  string(FIND "${_real}" "${_stub_root}/" _in_stub)
  string(FIND "${printed}" "${_src_real}/" _printed_in_tree)
  if(_in_tree EQUAL 0)
    string(LENGTH "${_src_real}/" _n)
    string(SUBSTRING "${_real}" ${_n} -1 _to_file)
    set(_name "${_to_file}")
  elseif(_in_stub EQUAL 0)
    file(RELATIVE_PATH _name "${_stub_dir}" "${_real}")
  endif()
  set(_written "${printed}")
  if(_printed_in_tree EQUAL 0)
    string(LENGTH "${_src_real}/" _n)
    string(SUBSTRING "${printed}" ${_n} -1 _written)
  elseif(_in_stub EQUAL 0)
    string(LENGTH "${_stub_dir}/" _n)
    string(SUBSTRING "${printed}" ${_n} -1 _written)
  endif()
  set(${out_file} "${_to_file}" PARENT_SCOPE)
  set(${out_name} "${_name}" PARENT_SCOPE)
  set(${out_written} "${_written}" PARENT_SCOPE)
  set(${out_real} "${_real}" PARENT_SCOPE)
endfunction()

# How a header outside the project shows in a message: below Qt's folder, or whole.
function(_shown_outside printed out)
  file(REAL_PATH "${printed}" _real)
  set(_s "${_real}")
  string(FIND "${_real}" "${_stub_root}/" _in_stub)
  if(_in_stub EQUAL 0)
    file(RELATIVE_PATH _s "${_stub_dir}" "${_real}")
    if(NOT _s MATCHES "^QtWidgets/")
      set(_s "QtWidgets/${_s}")
    endif()
  elseif(NOT _widgets_parent STREQUAL "")
    string(FIND "${_real}" "${_widgets_parent}/" _in_qt)
    if(_in_qt EQUAL 0)
      file(RELATIVE_PATH _s "${_widgets_parent}" "${_real}")
    endif()
  endif()
  set(${out} "<${_s}>" PARENT_SCOPE)
endfunction()

# The file a path as printed is, as the rules judge it: its name in messages (its path
# below src/, or below the build for a header the build generates), its layer and rank; an
# empty name for a file of neither.
function(_owner printed out_shown out_layer out_rank)
  _place("${printed}" _f _n _w _r)
  set(_shown "")
  set(_l "")
  set(_k -1)
  if(NOT _f STREQUAL "")
    set(_shown "${_f}")
    _layer_of("${_f}" _l _k)
  else()
    foreach(g IN LISTS _gen_dirs)
      string(FIND "${_r}" "${g}/" _at)
      if(_at EQUAL 0)
        file(RELATIVE_PATH _rel "${_build_real}" "${_r}")
        set(_shown "<build>/${_rel}")
        set(_l "${_gen_layer_${g}}")
        set(_k ${_gen_rank_${g}})
        break()
      endif()
    endforeach()
  endif()
  set(${out_shown} "${_shown}" PARENT_SCOPE)
  set(${out_layer} "${_l}" PARENT_SCOPE)
  set(${out_rank} ${_k} PARENT_SCOPE)
endfunction()

# The command a file of the tree or of a folder the build generates headers in is read with.
function(_reading_command real out_cmd)
  string(FIND "${real}" "${_src_real}/" _at)
  if(_at EQUAL 0)
    file(RELATIVE_PATH _rel "${_src_real}" "${real}")
    _command_of("${_rel}" _c _d)
    set(${out_cmd} "${_c}" PARENT_SCOPE)
    return()
  endif()
  foreach(g IN LISTS _gen_dirs)
    string(FIND "${real}" "${g}/" _at)
    if(_at EQUAL 0)
      set(${out_cmd} "${_gen_cmd_${g}}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_cmd} "${_default_cmd}" PARENT_SCOPE)
endfunction()

# Whether a real path is a file of the tree or of a folder the build generates headers in.
function(_is_project real out)
  string(FIND "${real}" "${_src_real}/" _at)
  set(_is FALSE)
  if(_at EQUAL 0)
    set(_is TRUE)
  else()
    foreach(g IN LISTS _gen_dirs)
      string(FIND "${real}" "${g}/" _at)
      if(_at EQUAL 0)
        set(_is TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${_is} PARENT_SCOPE)
endfunction()

# Every include directive of every file of the tree and of the folders the build generates
# headers in, under any condition, read as written (directives.awk) and resolved as the
# compiler resolves it for that file: a quoted name beside the file first, then along the
# file's include path. It becomes a record as a compiled include does ("P" for the file it
# opens, a stand-in for a name found nowhere), and the widget headers the files reach
# through one another become "W" chains.
file(WRITE "${_work}/directives.awk" [=[
function literal_end(s, i, q,    n, c) {
  n = length(s)
  for (i++; i <= n; i++) {
    c = substr(s, i, 1)
    if (c == "\\") i++
    else if (c == q) return i
  }
  return n
}
function header_name(s,    c, j) {
  sub(/^[ \t]+/, "", s)
  c = substr(s, 1, 1)
  if (c == "\"") { j = index(substr(s, 2), "\""); return j ? "q\t" substr(s, 2, j - 1) : "" }
  if (c == "<") { j = index(s, ">"); return j ? "a\t" substr(s, 2, j - 2) : "" }
  if (match(s, /^[A-Za-z_][A-Za-z0-9_]*/)) return "m\t" substr(s, 1, RLENGTH)
  return ""
}
function scan(path,    line, logical, incomment, out, n, i, j, c, rest, h, name, nm, k) {
  incomment = 0; logical = ""; nm = 0
  split("", defs); split("", macros)
  while ((getline line < path) > 0) {
    sub(/\r$/, "", line)
    if (line ~ /\\$/) { logical = logical substr(line, 1, length(line) - 1); continue }
    logical = logical line
    if (!incomment && logical !~ /[\/"'<]/) { out = logical }
    else {
      out = ""; n = length(logical); i = 1
      while (i <= n) {
        if (incomment) {
          j = index(substr(logical, i), "*/")
          if (!j) { i = n + 1; break }
          i += j + 1; incomment = 0; out = out " "; continue
        }
        c = substr(logical, i, 1)
        if (c == "/" && substr(logical, i + 1, 1) == "*") { incomment = 1; i += 2; continue }
        if (c == "/" && substr(logical, i + 1, 1) == "/") break
        if (c == "\"" || c == "'") { j = literal_end(logical, i, c); out = out substr(logical, i, j - i + 1); i = j + 1; continue }
        if (c == "<" && out ~ /^[ \t]*#[ \t]*(include|include_next|import)[ \t]*$/) {
          j = index(substr(logical, i), ">"); if (!j) j = n - i + 1
          out = out substr(logical, i, j); i += j; continue
        }
        out = out c; i++
      }
    }
    logical = ""
    if (out !~ /^[ \t]*#/) continue
    sub(/^[ \t]*#[ \t]*/, "", out)
    if (match(out, /^(include_next|include|import)/)) {
      h = header_name(substr(out, RLENGTH + 1))
      if (h ~ /^m\t/) macros[++nm] = substr(h, 3)
      else if (h != "") print path "\t" h
    } else if (match(out, /^define[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+/)) {
      rest = substr(out, RLENGTH + 1)
      name = substr(out, 1, RLENGTH); sub(/^define[ \t]+/, "", name); sub(/[ \t]+$/, "", name)
      h = header_name(rest)
      if (h ~ /^[qa]\t/) defs[name] = h
    }
  }
  close(path)
  for (k = 1; k <= nm; k++) if (macros[k] in defs) print path "\t" defs[macros[k]]
}
{ scan($0) }
]=])
set(_scanned "")
foreach(f IN LISTS _all)
  string(APPEND _scanned "${_src_real}/${f}\n")
endforeach()
foreach(g IN LISTS _gen_dirs)
  file(GLOB_RECURSE _gen_files "${g}/*")
  foreach(f IN LISTS _gen_files)
    string(APPEND _scanned "${f}\n")
  endforeach()
endforeach()
file(WRITE "${_work}/scanned" "${_scanned}")
execute_process(COMMAND awk -f "${_work}/directives.awk" "${_work}/scanned" OUTPUT_FILE "${_work}/directives")
file(STRINGS "${_work}/directives" _directives)
set(_edges_from "")
set(_edges_to "")
set(_widget_nodes "")
# The directives come file by file: what is worked out for a file is kept while its
# directives last, and its records join the others once (a long list grows slowly).
set(_file "")
set(_file_lines "")
foreach(d IN LISTS _directives)
  string(REPLACE "\t" ";" _fields "${d}")
  list(GET _fields 0 _by)
  list(GET _fields 1 _kind)
  list(GET _fields 2 _name)
  if(NOT _by STREQUAL _file)
    list(APPEND _lines ${_file_lines})
    set(_file_lines "")
    set(_file "${_by}")
    _owner("${_by}" _shown _l _rank)
    file(REAL_PATH "${_by}" _by_real)
    _reading_command("${_by_real}" _cmd)
    _search_of("${_cmd}" _quote _angle)
    get_filename_component(_here "${_by}" DIRECTORY)
  endif()
  if(_rank LESS 0)
    continue()
  endif()
  set(_printed "")
  if(_name MATCHES "^/")
    set(_candidates "")
    if(EXISTS "${_name}")
      set(_printed "${_name}")
    endif()
  elseif(_kind STREQUAL "q")
    set(_candidates "${_here}" ${_quote})
  else()
    set(_candidates ${_angle})
  endif()
  if(_printed STREQUAL "")
    foreach(_dir IN LISTS _candidates)
      if(EXISTS "${_dir}/${_name}" AND NOT IS_DIRECTORY "${_dir}/${_name}")
        set(_printed "${_dir}/${_name}")
        break()
      endif()
    endforeach()
  endif()
  set(_widget FALSE)
  if(_printed STREQUAL "")
    # Found nowhere: judged as the name it is, through a stand-in as the compiled include.
    cmake_path(SET _stub NORMALIZE "${_stub_dir}/${_name}")
    string(FIND "${_stub}" "${_stub_root}/" _at)
    if(NOT _at EQUAL 0)
      string(APPEND _errors "${_shown}: includes ${_name}, which the preprocessor cannot open\n")
      continue()
    endif()
    if(NOT EXISTS "${_stub}")
      file(WRITE "${_stub}" "")
    endif()
    set(_printed "${_stub_dir}/${_name}")
    if(WIDGET_HEADERS AND NOT _name MATCHES "\\.\\."
       AND (EXISTS "${WIDGET_HEADERS}/${_name}" OR (_name MATCHES "^QtWidgets/" AND EXISTS "${_widgets_parent}/${_name}")))
      set(_widget TRUE)
    endif()
  else()
    file(REAL_PATH "${_printed}" _real)
    if(NOT _widgets_real STREQUAL "" AND _real MATCHES "^${_widgets_real}/")
      set(_widget TRUE)
    endif()
  endif()
  if(_widget)
    set(_chain_${_by_real} "${_by_real};${_printed}")
    list(APPEND _widget_nodes "${_by_real}")
    continue()
  endif()
  list(APPEND _file_lines "P\t${_by}\t${_printed}")
  file(REAL_PATH "${_printed}" _to_real)
  _is_project("${_to_real}" _to_project)
  if(_to_project)
    list(APPEND _edges_from "${_by_real}")
    list(APPEND _edges_to "${_to_real}")
  endif()
endforeach()
list(APPEND _lines ${_file_lines})
# The files that reach a widget header through the files they include, each with its chain.
list(LENGTH _edges_from _edge_count)
set(_grown TRUE)
while(_grown AND _edge_count GREATER 0)
  set(_grown FALSE)
  math(EXPR _last "${_edge_count} - 1")
  foreach(i RANGE ${_last})
    list(GET _edges_from ${i} _a)
    list(GET _edges_to ${i} _b)
    if(DEFINED _chain_${_b} AND NOT DEFINED _chain_${_a})
      set(_chain_${_a} "${_a};${_chain_${_b}}")
      list(APPEND _widget_nodes "${_a}")
      set(_grown TRUE)
    endif()
  endforeach()
endwhile()
list(REMOVE_DUPLICATES _widget_nodes)
foreach(n IN LISTS _widget_nodes)
  string(REPLACE ";" "\t" _w "${_chain_${n}}")
  list(APPEND _lines "W\t${_w}")
endforeach()
list(REMOVE_DUPLICATES _lines)

foreach(record IN LISTS _lines)
  string(REPLACE "\t" ";" _fields "${record}")
  list(POP_FRONT _fields _kind)
  if(_kind STREQUAL "W")
    # The core is refused where it last reaches out of itself on the way to the widget
    # header: the core file that includes the first step out of the core.
    list(LENGTH _fields _len)
    math(EXPR _widget_at "${_len} - 1")
    set(_core_at -1)
    set(_i 0)
    foreach(p IN LISTS _fields)
      if(_i LESS _widget_at)
        _owner("${p}" _pf _pl _prank)
        if(NOT _pf STREQUAL "" AND _pl STREQUAL "core")
          set(_core_at ${_i})
        endif()
        set(_file_at_${_i} "${_pf}")
      endif()
      math(EXPR _i "${_i} + 1")
    endforeach()
    if(_core_at LESS 0)
      continue()
    endif()
    list(GET _fields ${_widget_at} _w)
    _shown_outside("${_w}" _wshown)
    math(EXPR _next "${_core_at} + 1")
    if(_next EQUAL _widget_at)
      string(APPEND _errors "${_file_at_${_core_at}}: includes the widget header ${_wshown}\n")
      continue()
    endif()
    set(_chain "")
    foreach(_j RANGE ${_next} ${_widget_at})
      list(GET _fields ${_j} p)
      if(_j EQUAL _widget_at)
        set(_s "${_wshown}")
      elseif(NOT _file_at_${_j} STREQUAL "")
        set(_s "${_file_at_${_j}}")
      else()
        _shown_outside("${p}" _s)
      endif()
      if(_j EQUAL _next)
        set(_first "${_s}")
        set(_chain "${_s}")
      else()
        string(APPEND _chain " -> ${_s}")
      endif()
    endforeach()
    string(APPEND _errors "${_file_at_${_core_at}}: includes ${_first}, which reaches the widget header ${_wshown} (${_chain})\n")
    continue()
  endif()
  list(GET _fields 0 _by)
  list(GET _fields 1 _printed)
  _owner("${_by}" f _own _own_rank)
  if(f STREQUAL "")
    continue()  # included by a header outside the project
  endif()
  _place("${_printed}" _to_file _name _written _real)
  get_filename_component(_base "${_real}" NAME)
  if(_base STREQUAL "sqlite3.h")
    if(NOT _own STREQUAL "data")
      string(APPEND _errors "${f}: includes the database engine's header (only data may)\n")
    endif()
    continue()
  endif()
  if((NOT _name STREQUAL "") AND (_printed MATCHES "/\\.\\./" OR _name MATCHES "^\\.\\./"))
    string(APPEND _errors "${f}: includes ${_written} (a path that climbs with ..)\n")
  endif()
  if(_own_rank LESS 0 OR NOT _name MATCHES "/" OR _name MATCHES "^\\.\\./")
    continue()
  endif()
  _layer_of("${_name}" _to _to_rank)
  if(_to_rank LESS 0 OR _to STREQUAL _own)
    continue()
  endif()
  if(_to_rank GREATER_EQUAL _own_rank)
    if(_name STREQUAL _written)
      string(APPEND _errors "${f}: includes ${_written} (${_own} may not reach ${_to})\n")
    else()
      string(APPEND _errors "${f}: includes ${_written}, which is ${_name} (${_own} may not reach ${_to})\n")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE "${_work}")

if(TOP)
  file(READ ${TOP} _top_cmake)
  if(_top_cmake MATCHES "LINK_INTERFACE_MULTIPLICITY")
    string(APPEND _errors "${TOP}: a cyclic link group (LINK_INTERFACE_MULTIPLICITY)\n")
  endif()
endif()

if(_errors)
  # One line for each breach, however many files met it.
  string(REGEX REPLACE "\n$" "" _errors "${_errors}")
  string(REPLACE "\n" ";" _errors "${_errors}")
  list(REMOVE_DUPLICATES _errors)
  list(JOIN _errors "\n" _errors)
  message(FATAL_ERROR "Layer rule broken:\n${_errors}")
endif()
message(STATUS "Layers hold")
