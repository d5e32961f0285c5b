#!/bin/sh
# SPDX-License-Identifier: MIT
# The guide reads its records and tips from its working folder: start it in the installed
# data folder, with a document argument turned into the file the user named from here.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
for arg do
    shift
    case $arg in
        '' | -* | /*) ;;
        *) arg=$PWD/$arg ;;
    esac
    set -- "$@" "$arg"
done
# A missing data folder is left to the guide, which says which file it could not read.
cd "$prefix/@FABLOR_DATA_SUBDIR@" 2>/dev/null
exec "$prefix/@FABLOR_PROGRAM_SUBDIR@/fablor" "$@"
