# Sourced by the build scripts after they set "root": ccache hits across their trees and across
# clones in other folders (the compile commands name paths relative to the source root).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# The precompiled headers are cached only with the first two.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
