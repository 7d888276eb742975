# The category list, generated from the category headers: one entry per
# include/borvale/BV<Name>UnitConverter.h, in file-name order, each declaring
# the enumeration BV<Name>Unit, the class BV<Name>UnitConverter and the
# factory <name>UnitConverter().

# The categories as lists of class names and header paths.
function(borvale_categories classes_var headers_var)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR}/include CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/borvale/BV*UnitConverter.h)
  list(REMOVE_ITEM headers borvale/BVUnitConverter.h)
  list(SORT headers)
  set(classes "")
  foreach(header IN LISTS headers)
    get_filename_component(class ${header} NAME_WE)
    list(APPEND classes ${class})
  endforeach()
  set(${classes_var} ${classes} PARENT_SCOPE)
  set(${headers_var} ${headers} PARENT_SCOPE)
endfunction()

# Writes into `dir`:
# - borvale_category_headers.inc and borvale_category_list.inc, one include
#   and one BORVALE_CATEGORY(Class, factory) line per category, for the
#   library's category table;
# - include/borvale/BVConvert.h, the typed conversion, with the converter
#   class of each unit enumeration.
function(borvale_generate_category_list dir)
  borvale_categories(classes headers)
  set(includes "")
  set(entries "")
  set(traits "")
  foreach(class header IN ZIP_LISTS classes headers)
    string(REGEX REPLACE "^BV(.*)UnitConverter$" "\\1" name ${class})
    string(SUBSTRING ${name} 0 1 first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(TOLOWER ${first} first)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND entries "BORVALE_CATEGORY(${class}, ${first}${rest}UnitConverter)\n")
    string(APPEND traits "template <>\nstruct BVCategoryOf<BV${name}Unit> {\n  using Converter = ${class};\n};\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/borvale_category_headers.inc CONTENT "${includes}")
  file(CONFIGURE OUTPUT ${dir}/borvale_category_list.inc CONTENT "${entries}")
  set(BORVALE_CATEGORY_INCLUDES "${includes}")
  set(BORVALE_CATEGORY_TRAITS "${traits}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/templates/BVConvert.h.in ${dir}/include/borvale/BVConvert.h @ONLY)
endfunction()

# Writes include/borvale/Borvale.h into `dir`: the umbrella header, one
# include per public header (those of include/borvale/ and those generated
# into `dir`), so it never falls behind the headers. format.h is left out:
# it brings in <format> or fmt, which a program includes where it formats.
function(borvale_generate_umbrella dir)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR}/include CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/borvale/*.h)
  file(GLOB generated RELATIVE ${dir} ${dir}/borvale/*.h)
  list(APPEND headers ${generated})
  list(REMOVE_ITEM headers borvale/Borvale.h borvale/format.h)
  list(REMOVE_DUPLICATES headers)
  list(SORT headers)
  set(content "/// @file\n/// Every public header of the library but format.h.\n#pragma once\n\n")
  foreach(header IN LISTS headers)
    string(APPEND content "#include \"${header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/borvale/Borvale.h CONTENT "${content}")
endfunction()
