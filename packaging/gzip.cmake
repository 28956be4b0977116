# cmake -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip.cmake
# Compresses INPUT at the highest level where no gzip program is at hand.
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${INPUT}"
  FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
