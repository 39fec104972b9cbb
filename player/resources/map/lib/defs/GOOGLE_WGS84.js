// Geographic longitude and latitude on WGS84.
csList.GOOGLE_WGS84 = "+title=WGS84 +proj=longlat +a=6378137.0 +b=6356752.3146581478";
