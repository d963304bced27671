# WebAssembly builds, configured with emcmake. They take the font tables and the data files
# from a native build (NATIVE_BUILD, default build/), since those are made by native tools.
#   -DWEB_TARGET=page       the site: build-web/index.html, a small page that shows its start
#                           screen at once, and trivanta.js, the program with its data
#                           embedded, which the page loads and compiles behind it
#   -DWEB_TARGET=headless   trivanta-headless.js for Node.js, reading and writing real files
set(NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "native build with the generated files")
set(WEB_TARGET page CACHE STRING "page or headless")
set(FONT_DATA ${NATIVE_BUILD}/generated/font_data.cpp)
set(TEXT_DATA ${NATIVE_BUILD}/generated/textos_tabla.cpp)
set(NATIVE_RUN ${NATIVE_BUILD}/run)
if(NOT EXISTS ${FONT_DATA} OR NOT EXISTS ${TEXT_DATA})
  message(FATAL_ERROR "build the native program first (scripts/build.sh): ${FONT_DATA} or ${TEXT_DATA} is missing")
endif()

list(PREPEND GFX_SOURCES ${FONT_DATA} ${TEXT_DATA})
# The stack, given explicitly: emscripten's default shrank from 5 MiB to 64 KiB (3.1.27), too
# small for the harness's script buffer, and the setting's name changed (3.1.25). 5 MiB is the
# stack both builds have always run with.
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  set(STACK_LINK -sTOTAL_STACK=5242880)
else()
  set(STACK_LINK -sSTACK_SIZE=5242880)
endif()
set(COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 ${STACK_LINK})

if(WEB_TARGET STREQUAL "headless")
  # The harness stops a program with an exception, so this build catches them, with
  # WebAssembly's own exceptions (JavaScript-emulated ones cost a call out on every call
  # that might throw).
  add_compile_options(-fwasm-exceptions -flto)
  include(${CMAKE_SOURCE_DIR}/hosts/headless/sources.cmake)
  add_executable(trivanta-headless ${GFX_SOURCES} ${PROGRAM_SOURCES} ${HEADLESS_SOURCES}
    hosts/headless/main.cpp hosts/headless/png_writer_plain.cpp
    hosts/headless/gif_writer_unavailable.cpp)
  target_include_directories(trivanta-headless PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${NATIVE_BUILD})
  # V8 runs a call in optimised code only from its next start: a loop that runs for a
  # whole session stays in the baseline compiler's code. So the optimizer inlines only
  # small functions into their one caller, and a poll's body (the toolkit's menu) is left
  # a function of its own, called and optimised anew on every poll.
  target_link_options(trivanta-headless PRIVATE ${COMMON_LINK} -fwasm-exceptions -flto
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=200
    -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set_target_properties(trivanta-headless PROPERTIES SUFFIX ".js")
  # Every end-to-end script writes the same files here as in the native harness, and so
  # does a session stopped in its first dialog (no grace).
  enable_testing()
  file(GLOB E2E_SCRIPTS ${CMAKE_SOURCE_DIR}/tests/e2e/*.txt)
  foreach(script ${E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME Web.SameFilesAsNative.${name}
      COMMAND ${CMAKE_SOURCE_DIR}/web/same_as_native.sh ${NATIVE_RUN}
              $<TARGET_FILE:trivanta-headless> ${script} 2000)
  endforeach()
  add_test(NAME Web.SameFilesAsNative.stopped_in_dialog
    COMMAND ${CMAKE_SOURCE_DIR}/web/same_as_native.sh ${NATIVE_RUN}
            $<TARGET_FILE:trivanta-headless> ${CMAKE_SOURCE_DIR}/tests/e2e/sencilla_plana.txt 0)
else()
  set(EMBED)
  foreach(name ${DATA_FILE_NAMES})  # from assets/data_files.cmake
    list(APPEND EMBED "--embed-file=${NATIVE_RUN}/${name}@/${name}")
  endforeach()
  # The code of the list operations, which the page's code panel shows.
  foreach(lang es en)
    list(APPEND EMBED "--embed-file=${CMAKE_SOURCE_DIR}/texts/codigo_${lang}.txt@/codigo_${lang}.txt")
  endforeach()
  file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/hosts/web/*.cpp)
  add_executable(trivanta ${GFX_SOURCES} ${PROGRAM_SOURCES} ${WEB_HOST_SOURCES})
  target_include_directories(trivanta PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${NATIVE_BUILD})
  # One fresh instance of the program for each run (createTrivanta), so that starting
  # again begins with nothing of the last run. Asyncify instruments only the functions on a
  # path to the page's wait (asyncify_waits.txt, checked by asyncify_list.sh): the rest
  # runs at full speed. The module is a script of its own with the WebAssembly inside
  # (SINGLE_FILE): a script element loads it from disk as well as from a server, where a
  # fetch of a separate .wasm file would fail. Node.js loads the very same module too, for the
  # tests of the exports the page calls for the lesson's rules (web/lesson_check.mjs).
  # The two lists spell names one way (">>", "main::$_0"); a tool chain writes them either so
  # or as "> >" and "main(int, char**)::$_0". The linker gets them as patterns that match both.
  foreach(list asyncify_waits asyncify_never_waits)
    file(READ ${CMAKE_SOURCE_DIR}/web/${list}.txt names)
    foreach(pass 1 2)  # two passes, for ">>>"
      string(REPLACE ">>" ">*>" names "${names}")
    endforeach()
    string(REPLACE "::$_" "*::$_" names "${names}")
    file(WRITE ${CMAKE_BINARY_DIR}/${list}.patterns "${names}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/web/${list}.txt)
  endforeach()
  # What the page calls of the module, from the one list of the page's contract with the
  # program (web/contract.txt: its "export" and "runtime" lines).
  foreach(kind export runtime)
    file(STRINGS ${CMAKE_SOURCE_DIR}/web/contract.txt lines REGEX "^${kind} ")
    list(TRANSFORM lines REPLACE "^${kind} +([^ ]+).*$" "\\1")
    string(TOUPPER ${kind} KIND)
    list(JOIN lines "," CONTRACT_${KIND})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/contract.txt)
  target_link_options(trivanta PRIVATE ${COMMON_LINK} -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify_waits.patterns
    -sMODULARIZE=1 -sEXPORT_NAME=createTrivanta
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sENVIRONMENT=web,node
    "-sEXPORTED_FUNCTIONS=${CONTRACT_EXPORT}"
    "-sEXPORTED_RUNTIME_METHODS=${CONTRACT_RUNTIME}"
    ${EMBED})
  set_target_properties(trivanta PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_BINARY_DIR}/asyncify_waits.patterns;${DATA_FILES}")
  # The page itself holds no program: its start screen is painted as soon as it is read. Its
  # script's modules (web/page/) are joined into it, so that it opens from disk too.
  find_program(NODE_PROGRAM node REQUIRED)
  file(GLOB PAGE_MODULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
    COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/web/join_page.mjs
            ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${PAGE_MODULES} ${CMAKE_SOURCE_DIR}/web/join_page.mjs
    COMMENT "Joining the page's script into index.html")
  add_custom_target(index_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
  # Beside the page, for a browser to install it and keep it offline: the manifest, the
  # service worker and the figure's icons (made by the native build).
  configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest.in
    ${CMAKE_BINARY_DIR}/manifest.webmanifest @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_BINARY_DIR}/sw.js @ONLY)
  set(WEB_ICONS web/192x192=icon-192.png web/512x512=icon-512.png
    web-maskable/512x512=icon-maskable-512.png web/32x32=favicon.png)
  set(TEXT_FILES ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/trivanta.js
    ${CMAKE_BINARY_DIR}/manifest.webmanifest ${CMAKE_BINARY_DIR}/sw.js)
  set(SITE_FILES ${TEXT_FILES})
  foreach(icon ${WEB_ICONS})
    string(REPLACE "=" ";" icon ${icon})
    list(GET icon 0 from)
    list(GET icon 1 to)
    configure_file(${NATIVE_BUILD}/packaging/icons/${from}/apps/trivanta.png
      ${CMAKE_BINARY_DIR}/${to} COPYONLY)
    list(APPEND SITE_FILES ${CMAKE_BINARY_DIR}/${to})
  endforeach()
  # The lesson shelf: the recorded lessons and their index, in lessons/ beside the page (a
  # school adds its own there).
  file(GLOB LESSON_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/lessons/*.movie)
  list(APPEND LESSON_FILES ${CMAKE_SOURCE_DIR}/web/lessons/index.json)
  foreach(lesson ${LESSON_FILES})
    get_filename_component(name ${lesson} NAME)
    configure_file(${lesson} ${CMAKE_BINARY_DIR}/lessons/${name} COPYONLY)
  endforeach()
  # Each text file also compressed beside itself (FILE.gz, FILE.br), for a server that sends
  # a compressed copy to a browser that takes one (the pictures are compressed already).
  set(COMPRESSED)
  foreach(file ${TEXT_FILES})
    list(APPEND COMPRESSED ${file}.gz ${file}.br)
  endforeach()
  add_custom_command(OUTPUT ${COMPRESSED}
    COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/web/precompress.mjs ${TEXT_FILES}
    DEPENDS ${TEXT_FILES} trivanta ${CMAKE_SOURCE_DIR}/web/precompress.mjs
    COMMENT "Compressing the site's text files")
  add_custom_target(compressed ALL DEPENDS ${COMPRESSED})
  list(APPEND SITE_FILES ${COMPRESSED})
  # What a static web server needs, and nothing else: `cmake --install build-web --prefix
  # DIR` (or ./web.sh --dist DIR) writes it into DIR.
  install(FILES ${SITE_FILES} DESTINATION .)
  install(FILES ${LESSON_FILES} DESTINATION lessons)
  enable_testing()
  add_test(NAME Web.AsyncifyListHoldsEveryWaitPath
    COMMAND ${CMAKE_SOURCE_DIR}/web/asyncify_list.sh ${CMAKE_BINARY_DIR} --check)
  add_test(NAME Web.SiteHoldsWhatAServerNeedsAndNothingElse
    COMMAND ${CMAKE_SOURCE_DIR}/web/site_test.sh ${CMAKE_BINARY_DIR})
  # The page's calls and hooks against its contract with the program, and the web host's.
  add_test(NAME Web.PageKeepsToItsContractWithTheProgram
    COMMAND node ${CMAKE_SOURCE_DIR}/web/contract_test.mjs ${CMAKE_SOURCE_DIR})
  # The code panel's lines said in words, on the program's own code files.
  add_test(NAME Web.CodeLinesInWords
    COMMAND node ${CMAKE_SOURCE_DIR}/web/code_words_test.mjs ${CMAKE_SOURCE_DIR})
  # The player's rules as the page calls them, on the very module the page loads.
  add_test(NAME Web.PlayerRulesAsAPageCallsThem
    COMMAND node ${CMAKE_SOURCE_DIR}/web/player_exports_test.mjs $<TARGET_FILE:trivanta>)
endif()
