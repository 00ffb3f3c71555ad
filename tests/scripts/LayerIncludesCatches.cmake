# The layer check itself: on a small tree with one wrong include per layer rule (and right ones
# beside them) it fails, naming exactly the wrong ones with their files and lines.
#
#   cmake -DSCRIPT=<LayerIncludes.cmake> -DWORK=<scratch dir> -P LayerIncludesCatches.cmake
file(REMOVE_RECURSE "${WORK}")
set(tree "${WORK}/tree")

# Line numbers count blank lines and lines with characters CMake lists treat specially.
file(WRITE "${tree}/engine/core/Bad.h"
     "// a header\n\n#include <vector>\n#include \"puzzle/Cell.h\"\n")
file(WRITE "${tree}/engine/core/Good.cpp"
     "#include \"engine/core/Bad.h\"\n#include <glm/glm.hpp>\n")
# A backend's internal parts: its own folder may include them, no other folder may.
file(WRITE "${tree}/engine/render/internal/Gl.h" "#include \"engine/render/internal/Gl2.h\"\n")
file(WRITE "${tree}/engine/render/Draw.cpp" "#include \"engine/render/internal/Gl.h\"\n")
file(WRITE "${tree}/engine/ui/Paint.cpp"
     "#include \"engine/render/Draw.h\"\n#include \"engine/render/internal/Gl.h\"\n")
file(WRITE "${tree}/puzzle/Cell.h"
     "int a[2] = {1, 2}; // [x;y]\n#include \"engine/core/Good.h\"\n"
     "#include \"services/Config.h\"\n")
file(WRITE "${tree}/services/Config.h" "#include \"../levels/Level.h\"\n")
file(WRITE "${tree}/levels/Level.h"
     "#include \"puzzle/Cell.h\"\n#include \"services/Config.h\"\n  #  include \"scene/Board.h\"\n")
file(WRITE "${tree}/scene/Board.h"
     "#include \"levels/Level.h\"\n#include \"ui/Popup.h\"\n#include <content/Scenes.h>\n")
file(WRITE "${tree}/ui/Popup.h" "#include \"scene/Board.h\"\n#include \"app/game/Main.h\"\n")
file(WRITE "${tree}/content/Scenes.h" "#include \"scene/Board.h\"\n#include \"ui/Popup.h\"\n")
file(WRITE "${tree}/app/game/Main.h"
     "#include \"content/Scenes.h\"\n#include \"tests/X.h\"\n"
     "#include \"engine/render/internal/Gl.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${all}")
endif()
set(expected
    "engine/core/Bad.h:4: #include \"puzzle/Cell.h\": engine/ may include only engine"
    "puzzle/Cell.h:3: #include \"services/Config.h\": puzzle/ may include only engine, puzzle"
    "services/Config.h:1: #include \"../levels/Level.h\": services/ may include only engine, serv"
    "levels/Level.h:3: #include \"scene/Board.h\": levels/ may include only engine, puzzle, serv"
    "engine/ui/Paint.cpp:2: #include \"engine/render/internal/Gl.h\": engine/render/internal/ is"
    "scene/Board.h:2: #include \"ui/Popup.h\": scene/ may include only engine, levels, puzzle, s"
    "scene/Board.h:3: #include \"content/Scenes.h\": scene/"
    "ui/Popup.h:2: #include \"app/game/Main.h\": ui/"
    "app/game/Main.h:2: #include \"tests/X.h\": app/"
    "app/game/Main.h:3: #include \"engine/render/internal/Gl.h\": engine/render/internal/ is")
foreach(line IN LISTS expected)
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report\n  ${line}\nIt said:\n${all}")
  endif()
endforeach()
string(REGEX MATCHALL "#include \"[^\"]+\": " reported "${all}")
list(LENGTH reported count)
list(LENGTH expected want)
if(NOT count EQUAL want)
  message(FATAL_ERROR "the check reported ${count} includes, not ${want}:\n${all}")
endif()
