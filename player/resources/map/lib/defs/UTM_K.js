// Korea 2000 unified grid on WGS84 (UTM-K).
csList.UTM_K = "+title=UTM-K +proj=tmerc +lat_0=38 +lon_0=127.5 +k=0.9996 +x_0=1000000 +y_0=2000000 +a=6378137.0 +b=6356752.3142451793";
