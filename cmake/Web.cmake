# The browser build: the same game compiled by emscripten (scripts/build-web configures it with
# emcmake). Its libraries are Debian's too: the header-only ones from their -dev packages, Bullet's
# collision module and fmt built from Debian's source packages (scripts/build-web fetches them), and
# emscripten's own WebGL 2, OpenAL over Web Audio, html5 events and IndexedDB file system. Nothing is downloaded: emscripten's
# ports are never used.

set(VR_WEB_BULLET_SOURCE "" CACHE PATH "Bullet's source folder (Debian's source package, unpacked)")
set(VR_WEB_BULLET_BUILD "" CACHE PATH "Bullet's collision module built there with emcmake")
if(NOT EXISTS "${VR_WEB_BULLET_BUILD}/src/BulletCollision/libBulletCollision.a")
  message(FATAL_ERROR "Bullet for the browser is missing: build it with scripts/build-web")
endif()

# emscripten's system root leaves /usr/include out, and with it glibc's headers: only the folders of
# the header-only libraries come in, through links of their own.
set(VR_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${VR_WEB_HEADERS})
foreach(folder glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
  endif()
  if(NOT EXISTS ${VR_WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${VR_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${VR_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${VR_WEB_HEADERS})
# Debian builds fmt as a shared library: its implementation is compiled here from its source package
# (fmt's header-only mode would compile it again in every file, about a second each).
set(VR_WEB_FMT_SOURCE "" CACHE PATH "fmt's source folder (Debian's source package, unpacked)")
if(NOT EXISTS "${VR_WEB_FMT_SOURCE}/src/format.cc")
  message(FATAL_ERROR "fmt's source for the browser is missing: build with scripts/build-web")
endif()
add_library(vr_web_fmt STATIC ${VR_WEB_FMT_SOURCE}/src/format.cc)
target_include_directories(vr_web_fmt SYSTEM PUBLIC ${VR_WEB_FMT_SOURCE}/include)
add_library(fmt::fmt ALIAS vr_web_fmt)
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${VR_WEB_HEADERS}/stb)
add_library(bullet_collision INTERFACE)
target_include_directories(bullet_collision SYSTEM INTERFACE ${VR_WEB_BULLET_SOURCE}/src)
target_link_libraries(bullet_collision INTERFACE ${VR_WEB_BULLET_BUILD}/src/BulletCollision/libBulletCollision.a
  ${VR_WEB_BULLET_BUILD}/src/LinearMath/libLinearMath.a)

# The two archives of a shared floor link as one group (see CMakeLists.txt); emscripten's linker takes
# the same options as the desktop's, which CMake does not know of it.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)

# <coroutine> of C++20 from libc++'s experimental one (see web/compat/coroutine).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The JSON library throws, and the automation answers what a command threw: emscripten catches C++
# exceptions only when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Keeps the desktop's backends out of SOURCES: the SDL window and libcurl, and every file that a file
# of the same name in a web/ folder beside it replaces.
function(vr_web_platform_sources sources)
  set(list ${${sources}})
  list(FILTER list EXCLUDE REGEX "/src/platform/window/sdl/")
  list(FILTER list EXCLUDE REGEX "/src/platform/sdk/curl/")
  set(all ${list})
  foreach(file ${all})
    if(file MATCHES "^(.*)/web/([^/]+\\.cpp)$")
      list(REMOVE_ITEM list "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${sources} ${list} PARENT_SCOPE)
endfunction()

set(VR_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page's files go")

# The page's files in VR_WEB_SITE: web/index.html, the program's JavaScript and WebAssembly, and the
# files it reads packed into one download (the font).
function(vr_web_program)
  set(site ${VR_WEB_SITE})
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  add_executable(vontels-runner app/web/WebMain.cpp)
  target_link_libraries(vontels-runner PRIVATE vontels_app)
  vr_warnings(vontels-runner)
  set_target_properties(vontels-runner PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
  target_link_options(vontels-runner PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']" "-sEXPORTED_FUNCTIONS=['_main','_vr_automate']"
    -sFETCH=1 -lopenal -lidbfs.js -lhtml5
    --preload-file ${font}@${font})
  set_property(TARGET vontels-runner APPEND PROPERTY LINK_DEPENDS ${font})
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${site}/index.html COPYONLY)
endfunction()

# The browser tests (scripts/test-web): node's test runner, a program per file of tests/web, driving
# Debian's chromium through puppeteer-core, which scripts/test-web installs from npm into the build.
option(VR_WEB_TESTS "Register the browser tests (they need VR_WEB_NODE_MODULES)" OFF)
set(VR_WEB_NODE_MODULES "" CACHE PATH "node_modules with the tests' npm packages")
function(vr_web_tests)
  find_program(VR_NODE node REQUIRED)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.test.js)
  foreach(test ${tests})
    get_filename_component(name ${test} NAME)
    string(REGEX REPLACE "\\.test\\.js$" "" name ${name})
    add_test(NAME web_${name} COMMAND ${VR_NODE} --test ${test})
    set_tests_properties(web_${name} PROPERTIES TIMEOUT 600
      ENVIRONMENT "NODE_PATH=${VR_WEB_NODE_MODULES};VR_WEB_SITE=${VR_WEB_SITE}")
  endforeach()
endfunction()
