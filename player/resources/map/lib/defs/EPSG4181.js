// Luxembourg 1930, geographic, International 1909.
csList.EPSG4181 = "+title=Luxembourg 1930 +proj=longlat +a=6378388.0 +b=6356911.946127947 +towgs84=-193,13.7,-39.3,-0.41,-2.933,2.688,0.43";
