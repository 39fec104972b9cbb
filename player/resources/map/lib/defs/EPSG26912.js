// NAD83 / UTM zone 12N.
csList.EPSG26912 = "+title=NAD83 / UTM zone 12N +proj=utm +zone=12 +a=6378137.0 +b=6356752.314140356 +towgs84=0,0,0";
