// Main of Shop (@e)

/** */
public class Main
{
	/** */
	private com.shop.Book book;

	/** */
	public static void main(String[] args)
	{

	}
}
