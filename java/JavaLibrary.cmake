# SPDX-FileCopyrightText: 2026 the tarvocat developers
# SPDX-License-Identifier: Apache-2.0

# tarvocat_java_library(): a jar shipped as Java libraries are, beside the jar
# that add_jar made of TARGET (OUTPUT_NAME ARTIFACT, VERSION the project's, the
# module MODULE declared in SOURCE_DIR/module-info.java):
#   - build/java/ARTIFACT-VERSION-javadoc.jar and ARTIFACT-VERSION-sources.jar,
#     the javadoc of MODULE, with the modules it requires on MODULE_PATH, and
#     of the modules JAVADOC_WITH names (MODULE=SOURCE_DIR), so that the
#     types of theirs that it names are links;
#   - build/java/ARTIFACT-VERSION.pom, the POM of the coordinates
#     GROUP:ARTIFACT:VERSION, depending on the ARTIFACTs in DEPENDS;
#   - installed with COMPONENT: the jar in DATADIR/java (install_jar), and the
#     local Maven repository of Debian's Java policy, as maven-repo-helper lays
#     it out: DATADIR/maven-repo/GROUP/ARTIFACT/VERSION/ with the POM, a link
#     to the jar in DATADIR/java and the javadoc and sources jars, and the same
#     under the version "debian", whose POMs ask for the version "debian" of
#     their dependencies.
#
#   tarvocat_java_library(TARGET ARTIFACT MODULE SOURCE_DIR COMPONENT PACKAGE
#     DESCRIPTION [DEPENDS ARTIFACT...] [MODULE_PATH JAR...] [JAVADOC_WITH MODULE=DIR...])
set(TARVOCAT_MAVEN_GROUP tarvocat)

# The manifest for add_jar(... MANIFEST), naming the project's version and
# its licence: call before add_jar.
function(tarvocat_java_manifest out_var artifact)
  set(manifest_artifact ${artifact})
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${artifact}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/java/manifest.in ${manifest} @ONLY)
  set(${out_var} ${manifest} PARENT_SCOPE)
endfunction()

# Writes one POM: VERSION for its own version, DEPENDENCY_VERSION for those it depends on.
function(tarvocat_write_pom file artifact version dependency_version description properties)
  set(pom_group ${TARVOCAT_MAVEN_GROUP})
  set(pom_artifact ${artifact})
  set(pom_version ${version})
  set(pom_description "${description}")
  set(pom_properties "${properties}")
  set(pom_dependencies "")
  foreach(dependency ${ARGN})
    string(APPEND pom_dependencies "
    <dependency>
      <groupId>${TARVOCAT_MAVEN_GROUP}</groupId>
      <artifactId>${dependency}</artifactId>
      <version>${dependency_version}</version>
    </dependency>")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/java/pom.xml.in ${file} @ONLY)
endfunction()

function(tarvocat_java_library)
  cmake_parse_arguments(lib "" "TARGET;ARTIFACT;MODULE;SOURCE_DIR;COMPONENT;PACKAGE;DESCRIPTION"
    "DEPENDS;MODULE_PATH;JAVADOC_WITH" ${ARGN})
  set(version ${PROJECT_VERSION})
  set(base ${TARVOCAT_JAR_DIR}/${lib_ARTIFACT}-${version})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${lib_SOURCE_DIR}/*.java)

  # The javadoc of the exported packages' public and protected parts, every
  # comment complete (doclint).
  set(javadoc_dir ${CMAKE_CURRENT_BINARY_DIR}/javadoc)
  string(REPLACE ";" ":" module_path "${lib_MODULE_PATH}")
  set(javadoc_options --module-source-path ${lib_MODULE}=${lib_SOURCE_DIR})
  if(module_path)
    list(APPEND javadoc_options --module-path ${module_path})
  endif()
  set(javadoc_modules ${lib_MODULE})
  set(other_sources "")
  foreach(with ${lib_JAVADOC_WITH})
    string(REPLACE "=" ";" with_parts "${with}")
    list(GET with_parts 0 with_module)
    list(GET with_parts 1 with_dir)
    list(APPEND javadoc_options --module-source-path ${with})
    string(APPEND javadoc_modules ",${with_module}")
    file(GLOB_RECURSE with_sources CONFIGURE_DEPENDS ${with_dir}/*.java)
    list(APPEND other_sources ${with_sources})
  endforeach()
  add_custom_command(
    OUTPUT ${base}-javadoc.jar
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${javadoc_dir}
    COMMAND ${Java_JAVADOC_EXECUTABLE} -quiet --release 17 -Xdoclint:all -Werror -notimestamp
            -d ${javadoc_dir} ${javadoc_options} --module ${javadoc_modules}
    COMMAND ${Java_JAR_EXECUTABLE} --create --file ${base}-javadoc.jar -C ${javadoc_dir} .
    DEPENDS ${sources} ${other_sources} ${lib_MODULE_PATH}
    COMMENT "Making the javadoc jar of ${lib_ARTIFACT}")
  add_custom_command(
    OUTPUT ${base}-sources.jar
    COMMAND ${Java_JAR_EXECUTABLE} --create --file ${base}-sources.jar -C ${lib_SOURCE_DIR} .
    DEPENDS ${sources}
    COMMENT "Making the sources jar of ${lib_ARTIFACT}")
  add_custom_target(${lib_TARGET}_documents ALL DEPENDS ${base}-javadoc.jar ${base}-sources.jar)
  add_dependencies(${lib_TARGET}_documents ${lib_TARGET})
  # What an install of this library needs built (the target tarvocat_installed).
  set_property(GLOBAL APPEND PROPERTY TARVOCAT_INSTALLED_TARGETS ${lib_TARGET} ${lib_TARGET}_documents)

  tarvocat_write_pom(${base}.pom ${lib_ARTIFACT} ${version} ${version}
    "${lib_DESCRIPTION}" "" ${lib_DEPENDS})

  install_jar(${lib_TARGET} DESTINATION ${CMAKE_INSTALL_DATADIR}/java COMPONENT ${lib_COMPONENT})

  # The Maven repository: POMs, and links where the files stand elsewhere.
  set(repo ${CMAKE_BINARY_DIR}/maven-repo)
  set(artifact_dir ${TARVOCAT_MAVEN_GROUP}/${lib_ARTIFACT})
  set(debian_properties "
    <debian.originalVersion>${version}</debian.originalVersion>
    <debian.package>${lib_PACKAGE}</debian.package>")
  foreach(repo_version ${version} debian)
    set(dir ${repo}/${artifact_dir}/${repo_version})
    file(MAKE_DIRECTORY ${dir})
    set(name ${lib_ARTIFACT}-${repo_version})
    tarvocat_write_pom(${dir}/${name}.pom ${lib_ARTIFACT} ${repo_version} debian
      "${lib_DESCRIPTION}" "${debian_properties}" ${lib_DEPENDS})
    file(RELATIVE_PATH to_jar ${CMAKE_INSTALL_FULL_DATADIR}/maven-repo/${artifact_dir}/${repo_version}
      ${CMAKE_INSTALL_FULL_DATADIR}/java/${lib_ARTIFACT}-${version}.jar)
    file(CREATE_LINK ${to_jar} ${dir}/${name}.jar SYMBOLIC)
    set(files ${dir}/${name}.pom ${dir}/${name}.jar)
    if(repo_version STREQUAL "debian")
      foreach(classifier javadoc sources)
        file(CREATE_LINK ../${version}/${lib_ARTIFACT}-${version}-${classifier}.jar
          ${dir}/${name}-${classifier}.jar SYMBOLIC)
        list(APPEND files ${dir}/${name}-${classifier}.jar)
      endforeach()
    else()
      list(APPEND files ${base}-javadoc.jar ${base}-sources.jar)
    endif()
    install(FILES ${files} DESTINATION ${CMAKE_INSTALL_DATADIR}/maven-repo/${artifact_dir}/${repo_version}
      COMPONENT ${lib_COMPONENT})
  endforeach()
endfunction()
