// Puerto Rico, geographic, Clarke 1866.
csList.EPSG4139 = "+title=Puerto Rico +proj=longlat +a=6378206.4 +b=6356583.8 +towgs84=11,72,-101";
