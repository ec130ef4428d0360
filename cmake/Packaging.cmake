# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# Debian packages, one per install component, made by CPack's DEB generator:
#
#   component  package                installs
#   library    libtarvocat-jni        libtarvocat.so in LIBDIR/jni, and a link to it in
#                                     PREFIX/lib for JDKs that do not search LIBDIR/jni
#   host       libtarvocat-host-java  tarvocat-host.jar in DATADIR/java
#   api        libtarvocat-catalog-java  tarvocat-catalog-api.jar in DATADIR/java
#   (host and api also install their POMs, javadoc and sources jars in DATADIR/maven-repo)
#   tool       tarvocat-catalog       the launcher and tarvocat-tool.jar
#   ansible    ansible-tarvocat-catalog  the Ansible collection tarvocat.catalog in
#                                     DATADIR/ansible/collections
#   standin    tarvocat-standin       libvemoclient.so, libvemonode.so in LIBDIR, vemocat
#                                     and its man page
#
# Each package also carries its copyright, its changelog and, where it keeps
# a lintian warning, the override that says why. The library does not depend
# on the stand-in: on a machine with the real client it finds the client's
# modules through the loader, so the stand-in is only suggested.
#
# Packages need a build configured with CMAKE_INSTALL_PREFIX=/usr, so that
# LIBDIR is the distribution's lib/<triplet>:  cpack -G DEB --config BUILD/CPackConfig.cmake
set(TARVOCAT_PACKAGE_MAINTAINER "tarvocat maintainers <tarvocat@example.org>"
  CACHE STRING "The Maintainer field of the packages")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)

# The link that JDKs without the distribution's JNI folder on their
# java.library.path follow (their path ends in /lib:/usr/lib).
file(RELATIVE_PATH jni_link_target ${CMAKE_INSTALL_PREFIX}/lib
  ${CMAKE_INSTALL_FULL_LIBDIR}/jni/libtarvocat.so)
if(NOT jni_link_target STREQUAL "libtarvocat.so")
  file(MAKE_DIRECTORY ${packaging_build}/link)
  file(CREATE_LINK ${jni_link_target} ${packaging_build}/link/libtarvocat.so SYMBOLIC)
  install(FILES ${packaging_build}/link/libtarvocat.so DESTINATION lib COMPONENT library)
endif()

# The changelog goes compressed, without a time stamp or a name in the gzip
# header, so that two builds give the same bytes. Its newest entry names the
# project's version (the test release.version checks that).
add_custom_command(
  OUTPUT ${packaging_build}/changelog.gz
  COMMAND gzip -9nc ${packaging}/changelog > ${packaging_build}/changelog.gz
  DEPENDS ${packaging}/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(tarvocat_package_changelog ALL DEPENDS ${packaging_build}/changelog.gz)

# tarvocat_package(COMPONENT NAME SECTION ARCHITECTURE DEPENDS SUMMARY DESCRIPTION)
# names the component's package and installs the files every package has.
function(tarvocat_package component name section architecture depends summary description)
  string(TOUPPER ${component} upper)
  set(prefix CPACK_DEBIAN_${upper})
  set(${prefix}_PACKAGE_NAME ${name} PARENT_SCOPE)
  set(${prefix}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(${prefix}_PACKAGE_DEPENDS "${depends}" PARENT_SCOPE)
  if(architecture STREQUAL "all")
    set(${prefix}_PACKAGE_ARCHITECTURE all PARENT_SCOPE)
  endif()
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}" PARENT_SCOPE)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${name})
  install(FILES ${packaging}/copyright ${packaging_build}/changelog.gz
    DESTINATION ${doc} COMPONENT ${component})
  if(EXISTS ${packaging}/lintian/${name})
    install(FILES ${packaging}/lintian/${name}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
  endif()
endfunction()

# The run-time libraries the native parts link against, declared because
# dpkg-shlibdeps cannot judge another architecture's files; the versions are
# at least those it finds natively (scripts/test-packages.sh checks that).
set(library_runtime "libc6 (>= 2.14), libgcc-s1 (>= 3.0), libstdc++6 (>= 5)")
set(standin_runtime "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
set(version ${PROJECT_VERSION})

tarvocat_package(library libtarvocat-jni java any "${library_runtime}"
  "native library behind the Vemo catalog classes of a Java host"
  "libtarvocat.so implements the five native methods of
com.orlix.tavrik.hostconnection.UtilityCollection, through which a Java
application reads and maintains the catalog of the Vemo database client:
its node directory and its system database directory.
.
The library calls the client's own modules, libvemoclient.so and
libvemonode.so, found the way the dynamic loader finds any library: through
its configuration or LD_LIBRARY_PATH. On a machine with the real client
nothing else is needed; elsewhere, the package tarvocat-standin provides a
stand-in client.")

tarvocat_package(host libtarvocat-host-java java all "libtarvocat-jni (= ${version})"
  "host classes for the Vemo catalog library"
  "tarvocat-host.jar holds UtilityCollection and HostConnectionException of
com.orlix.tavrik.hostconnection, whose native methods libtarvocat.so
implements. UtilityCollection loads the library when it is first used.")

tarvocat_package(api libtarvocat-catalog-java java all "libtarvocat-host-java (= ${version})"
  "typed Java API for the Vemo client's catalog"
  "tarvocat-catalog-api.jar (package tarvocat.catalog, module tarvocat.catalog)
reads the Vemo client's catalog as immutable records and changes it through
entries whose fields are named, on top of UtilityCollection, with plans that
change it all or nothing. It has an availability probe that says what is
missing and how to fix it. tarvocat-catalog-testing.jar (module
tarvocat.catalog.testing) holds an in-memory catalog with the client's rules
and scripted failures, for an application's tests, which need no native
library.
.
The jars, their POMs, javadoc and sources jars are also in the local Maven
repository /usr/share/maven-repo, as tarvocat:tarvocat-catalog-api and
tarvocat:tarvocat-catalog-testing.")

tarvocat_package(tool tarvocat-catalog utils all
  "libtarvocat-catalog-java (= ${version}), libtarvocat-host-java (= ${version}), libtarvocat-jni (= ${version}), libpicocli-java (>= 4.6), libjackson2-core-java (>= 2.14), default-jre-headless (>= 2:1.17) | java17-runtime-headless"
  "command-line tool for the Vemo client's catalog"
  "tarvocat-catalog lists the nodes and databases of the Vemo client's
catalog, as a table or as JSON, and catalogs and uncatalogs them, all
through the tarvocat library.")

tarvocat_package(ansible ansible-tarvocat-catalog admin all "ansible-core (>= 2.14)"
  "Ansible collection for the Vemo client's catalog"
  "The collection tarvocat.catalog keeps the catalog of the Vemo database
client on the machines that Ansible manages, through the catalog tool
tarvocat-catalog: the modules node, database, catalog (the whole catalog
from an export) and catalog_info. They honour check mode and diff mode and
report a change only when the catalog changed.
.
It is installed where Ansible finds system collections,
/usr/share/ansible/collections, on the controller. The modules run the tool
on the managed machines, where the collection's role install puts the
package tarvocat-catalog.")

tarvocat_package(standin tarvocat-standin misc any "${standin_runtime}"
  "stand-in for the Vemo client's catalog modules"
  "A small, file-backed implementation of the Vemo client's binary interface:
libvemoclient.so and libvemonode.so, which libtarvocat.so loads in place of
the real client's modules, and the tool vemocat. It keeps its catalog in
$VEMO_CATALOG_DIR, else ~/.vemo/catalog.
.
Do not install it on a machine with the real Vemo client: the loader would
find its modules in the distribution's library folder.")
# The modules stand in the loader's own folders: its cache must learn of them.
set(CPACK_DEBIAN_STANDIN_PACKAGE_CONTROL_EXTRA ${packaging}/standin/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SUGGESTS tarvocat-standin)
set(CPACK_DEBIAN_TOOL_PACKAGE_SUGGESTS tarvocat-standin)
# The collection runs on the controller, the tool on the managed machines.
set(CPACK_DEBIAN_ANSIBLE_PACKAGE_SUGGESTS "tarvocat-catalog (= ${version})")
# The tool's start-up archives, one per JDK, made when it is installed and
# again when a JDK or a Java library changes, and removed with it.
set(CPACK_DEBIAN_TOOL_PACKAGE_CONTROL_EXTRA
  "${packaging}/tool/postinst;${packaging}/tool/postrm;${packaging}/tool/triggers")

# What scripts/run.sh builds: everything that cmake --install installs, and
# nothing else (no test, no benchmark). A target whose output an install()
# above or in a subdirectory names belongs here, or the install fails right
# after run.sh (scripts/check-install.sh --after-run, which the test command
# runs, finds that). Each Java library adds its jar and its javadoc and
# sources jars (java/JavaLibrary.cmake).
get_property(java_libraries_installed GLOBAL PROPERTY TARVOCAT_INSTALLED_TARGETS)
add_custom_target(tarvocat_installed)
add_dependencies(tarvocat_installed tarvocat ${java_libraries_installed} tarvocat_catalog_tool
  vemoclient vemonode vemocat vemocat_man_page tarvocat_ansible_collection tarvocat_package_changelog)
# The launcher in build/ starts quicker with its archive, which is not installed.
if(TARGET tarvocat_catalog_archive)
  add_dependencies(tarvocat_installed tarvocat_catalog_archive)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvocat)
set(CPACK_PACKAGE_VENDOR "the tarvocat developers")
set(CPACK_PACKAGE_VERSION ${version})
set(CPACK_PACKAGE_CONTACT "${TARVOCAT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVOCAT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library host api tool ansible standin)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packed binaries stripped as Debian strips its own, by the build's strip.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripPackageFiles.cmake)
set(CPACK_TARVOCAT_STRIP "${CMAKE_STRIP}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# A cross build names its target; a native one leaves it to dpkg.
if(TARVOCAT_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TARVOCAT_DEBIAN_ARCH})
endif()
include(CPack)
