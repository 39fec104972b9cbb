// Trinidad 1903, geographic, Clarke 1858.
csList.EPSG4302 = "+title=Trinidad 1903 +proj=longlat +a=6378293.645208759 +b=6356617.987679838 +towgs84=-61.702,284.488,472.052";
