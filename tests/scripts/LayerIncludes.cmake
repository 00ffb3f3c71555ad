# Holds every source file to the include directions of the layers: the engine includes only the
# engine; puzzle/ and services/ only the engine; levels/ also puzzle/ and services/; scene/ also
# levels/ (never ui/); ui/ also every other game folder, scene/ among them; content/ also the
# game; app/ and tools/ everything of the game (not tests/ or bench/). A backend's own parts
# under engine/<part>/internal/ are included only inside engine/<part>/. Other includes (the
# standard library, glm, SDL, ...) are free. Fails with one line per offending include: file,
# line, the include and what that folder may include.
#
#   cmake -DSOURCE_DIR=<tree> -P LayerIncludes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "LayerIncludes: pass -DSOURCE_DIR=<the source tree>")
endif()

set(game levels puzzle services scene ui)
set(allowed_engine engine)
set(allowed_puzzle engine puzzle)
set(allowed_services engine services)
set(allowed_levels engine puzzle services levels)
set(allowed_scene engine levels puzzle services scene)
set(allowed_ui engine ${game})
set(allowed_content engine ${game} content)
set(allowed_app engine ${game} content app tools)
set(allowed_tools engine ${game} content app tools)
set(layers engine puzzle services levels scene ui content app tools)
# Folders an include can name; one outside them is a library's and free.
set(project_folders ${layers} tests bench data)

set(faults "")
set(files_checked 0)
foreach(layer ${layers})
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.hpp" "${SOURCE_DIR}/${layer}/*.cpp")
  list(SORT sources)
  foreach(path ${sources})
    math(EXPR files_checked "${files_checked} + 1")
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${path}")
    file(READ "${path}" text)
    # Characters that CMake lists treat specially are masked, so one element is one line.
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      # A relative include ("../puzzle/Cell.h", "Join.h") is judged by the file it names.
      get_filename_component(dir "${path}" DIRECTORY)
      if(EXISTS "${dir}/${target}" AND NOT IS_DIRECTORY "${dir}/${target}")
        get_filename_component(resolved "${dir}/${target}" ABSOLUTE)
        file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${resolved}")
      else()
        set(resolved "${target}")
      endif()
      if(resolved MATCHES "^engine/([^/]+)/internal/")
        set(part "engine/${CMAKE_MATCH_1}")
        string(FIND "${rel}" "${part}/" inside)
        if(NOT inside EQUAL 0)
          list(APPEND faults "${rel}:${number}: #include \"${target}\": ${part}/internal/ is \
included only inside ${part}/")
          continue()
        endif()
      endif()
      string(REGEX MATCH "^[^/]+" folder "${resolved}")
      if(NOT resolved MATCHES "/" OR NOT folder IN_LIST project_folders)
        continue()
      endif()
      if(NOT folder IN_LIST allowed_${layer})
        string(REPLACE ";" ", " may "${allowed_${layer}}")
        list(APPEND faults
             "${rel}:${number}: #include \"${target}\": ${layer}/ may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_checked EQUAL 0)
  message(FATAL_ERROR "LayerIncludes: no source file under ${SOURCE_DIR}")
endif()
if(faults)
  # Plain messages, so CMake does not rewrap the lines.
  foreach(fault IN LISTS faults)
    message("${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR
          "${count} includes against the layers' directions (docs/ARCHITECTURE.md, Layers)")
endif()
message(STATUS "LayerIncludes: ${files_checked} files keep to the layers")
